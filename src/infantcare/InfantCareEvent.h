#pragma once

#include "infantcare/InfantCare.h"
#include "modules/CareEvent.h"

// Infant care's one event class: the requests and their endings on the bus, and what the
// record screen's rows and forms tell its mediator, bubbling.
class InfantCareEvent : public CareEvent<InfantCare> {
public:
    static const QString GET_PREVIOUS_RECORD;
    static const QString GET_NEXT_RECORD;
    static const QString CAPTURE_PHOTO;
    static const QString VIEW_CAPTURED_PHOTO;
    // A new record: from the record screen, then, with its job's children, from the upload
    // queue to the save (searchVars "childIds", "classId", "jobId").
    static const QString PROCESS_SUBMIT;
    static const QString PROCESS_SUBMIT_SUCCESS;
    static const QString PROCESS_SUBMIT_FAILED;
    static const QString GET_SUMMARY_COMPLETE;
    // Today's unread records of the class, for the picker's marks.
    static const QString GET_CLASS_NOTES;
    static const QString GET_CLASS_NOTES_COMPLETE;
    static const QString GET_CLASS_NOTES_SUCCESS;
    static const QString GET_CLASS_NOTES_FAILED;
    // On the bus: the chosen child's day; on the screen, bubbling: a home row opens its child.
    static const QString GET_INFANT_CARE;
    static const QString GET_INFANT_CARE_SUCCESS;
    static const QString GET_INFANT_CARE_FAILED;
    // On the screen: a row's delete button; on the bus, after the confirmation: the delete.
    static const QString PROCESS_DELETE;
    static const QString PROCESS_DELETE_SUCCESS;
    static const QString PROCESS_DELETE_FAILED;
    // The notes and home notes of several children of the shown day.
    static const QString GET_INFANT_CARE_NOTES;
    static const QString SHOW_CHILD_NOTES;
    // A day-mode list, bubbling, for each unread record it shows.
    static const QString READ;
    static const QString GET_TOTAL_UNREAD_COMPLETE;

    using CareEvent::CareEvent;
};
