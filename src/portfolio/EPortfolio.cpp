/*
 * Defines the type strings of the portfolio events: loading the list, mailing an item, previewing
 * it and handling its PDF. Code should compare against these constants rather than retyped text,
 * because QString equality is case-sensitive.
 */
#include "portfolio/EPortfolio.h"

const QString EPortfolioEvent::GET_LIST = QStringLiteral("getEPortfolioList");
const QString EPortfolioEvent::GET_LIST_COMPLETE = QStringLiteral("getEPortfolioListComplete");
const QString EPortfolioEvent::GET_LIST_FAILED = QStringLiteral("getEPortfolioListFailed");
const QString EPortfolioEvent::NO_RESULT_FOUND = QStringLiteral("ePortfolioListNoResultFound");
const QString EPortfolioEvent::PREVIEW = QStringLiteral("previewEPortfolio");
const QString EPortfolioEvent::EMAIL = QStringLiteral("emailEPortfolio");
const QString EPortfolioEvent::EMAIL_COMPLETE = QStringLiteral("emailEPortfolioComplete");
const QString EPortfolioEvent::EMAIL_FAILED = QStringLiteral("emailEPortfolioFailed");
const QString EPortfolioEvent::SHOW_PREVIEW = QStringLiteral("showPreviewEPortfolio");
const QString EPortfolioEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getEPortfolioListTotalUnreadComplete");
const QString EPortfolioEvent::DOWNLOAD_PDF = QStringLiteral("downloadPDF");
// Written with a small p in "Eportfolio", unlike the names above, so a literal typed by their
// pattern would not match.
const QString EPortfolioEvent::SHOW_PDF = QStringLiteral("showEportfolioPDF");
