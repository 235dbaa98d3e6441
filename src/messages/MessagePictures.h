#pragma once

#include "classes/Child.h"
#include "classes/TeacherClass.h"
#include "messages/Communication.h"

#include <QObject>
#include <QPixmap>

#include <functional>
#include <memory>

// The pictures and dates the messages panels show. A picture load answers `shown` once when
// it succeeds (a failed load is logged and leaves the frame as it was); `owner` bounds it.
namespace MessagePictures {

// A picture address worth loading: not empty and not the text "null".
bool usable(const QString& address);
// The thread's child picture, local copy first.
void loadChild(const Communication& thread, QObject* owner, std::function<void(const QPixmap&)> shown);
// The class picture, held or loaded.
void loadClass(const TeacherClassPtr& cls, QObject* owner, std::function<void(const QPixmap&)> shown);
// A roster child's picture, held or loaded.
void loadRosterChild(const ChildPtr& child, QObject* owner, std::function<void(const QPixmap&)> shown);

// A server date-time in device time: "05-Mar-19 14:05", in Chinese "5日3月19年 14:05".
QString shownDate(const QString& serverDateTime);

}  // namespace MessagePictures
