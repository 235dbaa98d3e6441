#include "acknowledgement/AcknowledgementWiring.h"

#include "acknowledgement/AckCommands.h"
#include "acknowledgement/AckMediators.h"
#include "framework/CommandMap.h"
#include "framework/MediatorMap.h"

void AcknowledgementWiring::map(CommandMap& commands, MediatorMap& mediators)
{
    commands.map<AcknowledgementEvent, GetAcknowledgementsStatus>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS);
    commands.map<ReminderEvent, SendReminder>(ReminderEvent::SEND_REMINDER);
    commands.map<ViewDateEvent, GetViewedDateInfo>(ViewDateEvent::GET_VIEWED_DATE_INFO);
    mediators.map<AcknowledgementView, AcknowledgementMediator>();
    mediators.map<ReminderView, ReminderMediator>();
    mediators.map<ViewedDateView, ViewedDateMediator>();
}
