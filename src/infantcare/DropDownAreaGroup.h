#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class MyDropDownList;

// A labelled choice list ({label, data} options), the first option chosen at start.
// `changed` only when the user picks; choosing by index raises nothing.
class DropDownAreaGroup : public QWidget {
    Q_OBJECT
public:
    DropDownAreaGroup(const QString& label, const QVariantList& options, QWidget* parent = nullptr);
    QVariantMap selectedItem() const;
    QString code() const;
    void setSelectedIndex(int index);
    void selectCode(const QString& code);
    MyDropDownList* list() const { return list_; }

signals:
    void changed();

private:
    MyDropDownList* list_;
};
