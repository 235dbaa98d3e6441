#pragma once

#include <QByteArray>
#include <QString>

// The learning portfolio's readers of server replies: a reply's lists of e-projects, e-learning
// documents, e-portfolio items and progress reports read into their items.
namespace PortfolioTargets {

QString portfolioReply(const QByteArray& input);

}  // namespace PortfolioTargets
