#pragma once

#include "infantcare/InfantCare.h"
#include "modules/CareEvent.h"

// Infant care's one event class: the requests and their endings on the bus, and what the
// record screen's rows and forms tell its mediator, bubbling.
class InfantCareEvent : public CareEvent<InfantCare> {
public:
    static inline const QString GET_PREVIOUS_RECORD = QStringLiteral("infantGetPreviousRecord");
    static inline const QString GET_NEXT_RECORD = QStringLiteral("infantGetNextRecord");
    static inline const QString CAPTURE_PHOTO = QStringLiteral("infantCapturePhoto");
    static inline const QString VIEW_CAPTURED_PHOTO = QStringLiteral("infantViewCapturedPhoto");
    // A new record: from the record screen, then, with its job's children, from the upload
    // queue to the save (searchVars "childIds", "classId", "jobId").
    static inline const QString PROCESS_SUBMIT = QStringLiteral("infantProcessSubmit");
    static inline const QString PROCESS_SUBMIT_SUCCESS = QStringLiteral("infantProcessSubmitSuccess");
    static inline const QString PROCESS_SUBMIT_FAILED = QStringLiteral("infantProcessSubmitFailed");
    static inline const QString GET_SUMMARY_COMPLETE = QStringLiteral("infantGetSumarryComplete");
    // Today's unread records of the class, for the picker's marks.
    static inline const QString GET_CLASS_NOTES = QStringLiteral("infantGetClassNotes");
    static inline const QString GET_CLASS_NOTES_COMPLETE = QStringLiteral("infantGetClassNotesComplete");
    static inline const QString GET_CLASS_NOTES_SUCCESS = QStringLiteral("infantGetClassNotesSuccess");
    static inline const QString GET_CLASS_NOTES_FAILED = QStringLiteral("infantGetClassNotesFailed");
    // On the bus: the chosen child's day; on the screen, bubbling: a home row opens its child.
    static inline const QString GET_INFANT_CARE = QStringLiteral("infantGetInfo");
    static inline const QString GET_INFANT_CARE_SUCCESS = QStringLiteral("infantGetInfoSuccess");
    static inline const QString GET_INFANT_CARE_FAILED = QStringLiteral("infantGetInfoFailed");
    // On the screen: a row's delete button; on the bus, after the confirmation: the delete.
    static inline const QString PROCESS_DELETE = QStringLiteral("infantProcessDelete");
    static inline const QString PROCESS_DELETE_SUCCESS = QStringLiteral("infantProcessDeleteSuccess");
    static inline const QString PROCESS_DELETE_FAILED = QStringLiteral("infantProcessDeleteFailed");
    // The notes and home notes of several children of the shown day.
    static inline const QString GET_INFANT_CARE_NOTES = QStringLiteral("infantGetNotes");
    static inline const QString SHOW_CHILD_NOTES = QStringLiteral("infantShowChildNotes");
    // A day-mode list, bubbling, for each unread record it shows.
    static inline const QString READ = QStringLiteral("infantRead");
    static inline const QString GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("infantGetTotalUnreadComplete");

    using CareEvent::CareEvent;
};
