#pragma once

#include "modules/ModuleLoads.h"
#include "noticeboard/NoticeboardEvent.h"
#include "noticeboard/NoticeboardModel.h"

// The notice board on the module base: the whole list of the selected class (GET_LIST,
// getNoticeboard, retried: the stored notices it does not name go, with their PDF copies once
// committed) and the notices changed since the newest held (GET_LIST_UPDATE,
// getnoticeboardupdate, retried, deleting nothing). Each reads every stored notice back with
// the class's unread marks, counts the class's unread notices for the home tile and ends once
// on the bus with GET_LIST(_UPDATE)_COMPLETE or GET_LIST(_UPDATE)_FAILED (message).
struct NoticeboardDeclaration : ModuleDeclaration<Noticeboard, NoticeboardModel, NoticeboardEvent> {
    using Defaults = ModuleDefaults<ModuleHook::Traits, ModuleHook::ClassOf, ModuleHook::AddFields, ModuleHook::TakeReply>;

    static NoticeboardEvent ended(const NoticeboardEvent& asked, const QString& type, const QString& message, int,
                                  const FormFields&);
};

using GetNoticeboard = ModuleListLoadOf<NoticeboardDeclaration, ListKind::Page>;
using GetNoticeboardUpdate = ModuleListLoadOf<NoticeboardDeclaration, ListKind::Update>;
