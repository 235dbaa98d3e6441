#pragma once

#include "platform/DeviceServices.h"

#include <QList>
#include <QPointer>

// A scripted video player for thumbnail tests. Made, it becomes the player every video
// thumbnail uses; destroyed, the platform's player comes back.
class FakeVideoPlayers {
public:
    struct Script {
        bool notFound = false;  // the stream reports an error instead of playing
        QSize metadata;         // reported size (invalid: the metadata names none)
        int nullFrames = 0;     // frames that cannot be drawn yet, before the pictures
        QList<QImage> frames;   // then these, one per turn of the event loop
    };

    FakeVideoPlayers();
    ~FakeVideoPlayers();

    // The script of the n-th player made; the last one serves every later player.
    QList<Script> scripts;
    int made = 0;
    int closed = 0;
    QList<QUrl> opened;
};
