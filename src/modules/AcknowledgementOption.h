#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// What an item asks of the parents: 1 nothing, 2 and 9 one answer, 3 to 8 a positive and a
// negative answer; with the cut-off date picked when the item is sent.
struct AcknowledgementOption {
    static constexpr int NONE = 1;

    int id = NONE;
    QString desc;        // the server's description; the screens show the texts below
    QString cutOffDate;  // "YYYY-MM-DD", set only by the option picker

    bool asksAcknowledgement() const { return id > NONE; }
    bool operator==(const AcknowledgementOption&) const = default;

    // Fills id and desc from an option object; a missing or unusable id leaves 1.
    static AcknowledgementOption parse(const QJsonObject& object);
    // The option an item holds when it asks nothing: id 1, "No Acknowledgement Required".
    static AcknowledgementOption none();

    // What an item of a reply asks, under "ackRequired": the option and the object's compact
    // JSON text (as the cache keeps it); none when the item has no object there.
    struct Sent;
    static std::optional<Sent> sentIn(const QJsonObject& item);
    // A kept option text read again: none unless it holds an option object.
    static std::optional<AcknowledgementOption> fromStored(const QString& text);
    // The option as the cache keeps it (the object a reply sends: id and desc), for an item
    // the app itself saved; fromStored reads it back.
    QString storedText() const;

    // The option's text from the message file (section Acknowledgement): 1 Ack1; 2 Ack2; 3..8
    // the pair Ack3/Ack4 .. Ack13/Ack14 joined by " / "; 9 Ack15 with its first "*" replaced
    // by `kindWord` (the module's name). Empty outside 1..9.
    static QString optionText(int id, const QString& kindWord);
    // A parent's answer: for 3..8 the positive text with consent, else the negative; for 2 and
    // 9 the option text whatever consent says. Empty for 1 and outside 1..9.
    static QString answerText(int id, bool consent, const QString& kindWord);
};

struct AcknowledgementOption::Sent {
    AcknowledgementOption option;
    QString text;
};
