#pragma once

#include "checklists/ChecklistStatistics.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

// A pie of one share (a white disc outlined in the colour, the share filled from twelve
// o'clock clockwise), optionally with its percentage under it.
class SharePie : public QWidget {
    Q_OBJECT
public:
    SharePie(double radius, double share, unsigned colour, bool withText, QWidget* parent = nullptr);
    double share() const { return share_; }
    QString percentText() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double radius_;
    double share_;
    unsigned colour_;
    bool withText_;
};

// Names flowed into lines: each label goes after the previous one plus the gap while its
// right edge stays strictly below the width, else it starts a new line.
class FlowedNames : public QWidget {
    Q_OBJECT
public:
    FlowedNames(const QList<StatisticsChild>& children, int width, int gap, QWidget* parent = nullptr);
    QList<QLabel*> labels() const { return labels_; }

signals:
    void nameTapped(int childId, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> labels_;
};

// An item's class statistics: three pies (scores 1, 2, 3 in their colours) with their
// percentages, and for each score with a share above 0 a row of a pie and the names of its
// children. A tapped name is reported with its child's id.
class StatisticsPane : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsPane(QWidget* parent = nullptr);
    // The three levels (1, 2, 3), or none: three empty pies at 0% and no rows.
    void setLevels(const QList<ChecklistStatisticsLevel>& levels, int width);
    QList<SharePie*> pies() const { return pies_; }
    // The score of each name row, in order.
    QList<int> rowScores() const { return rowScores_; }
    QList<FlowedNames*> rows() const { return rows_; }

signals:
    void childTapped(int childId, const QString& name);

private:
    QWidget* pieRow_;
    QVBoxLayout* namesBox_;
    QList<SharePie*> pies_;
    QList<FlowedNames*> rows_;
    QList<int> rowScores_;
};
