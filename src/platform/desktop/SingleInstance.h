#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// One running app per user: a second start hands its arguments to the running one over a
// local socket and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The most a start may hand over; a longer message is dropped.
    static constexpr int MAX_BYTES = 16 * 1024;
    static constexpr int WAIT_MS = 2000;

    // `name`: the socket's name (by default one per user).
    explicit SingleInstance(const QString& name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // The arguments a start handed over (a QDataStream'd QStringList), or nothing for bytes
    // that are not one: more than MAX_BYTES, a count or a text length beyond what the bytes
    // hold (checked before anything is made for them), bytes after the list.
    static std::optional<QStringList> readArguments(const QByteArray& bytes);

    // True when another start of the app took the arguments (this one should exit).
    bool handOver(const QStringList& arguments) const;
    // Starts taking the arguments of later starts; false when the socket cannot be made.
    bool listen();

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    QString name_;
    QLocalServer server_;
};
