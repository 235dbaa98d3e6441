/*
 * Builds the class-news screen by registering a panel factory under each NewsStates number, and
 * gives typed access to the list and the details. make() serves panels that need only the screen,
 * the parent widget and the state; makeReader() serves those that also take the AckHost. Picked
 * files and changed attachments are passed on to the composer only while it is the selected panel.
 */
#include "news/NewsView.h"
#include "core/config/MessageKeys.h"

#include "inbox/InboxType.h"
#include "news/NewsDetails.h"
#include "news/NewsList.h"
#include "acknowledgement/AckPanels.h"
#include "news/NewsComposer.h"

namespace {
// The three reader panels know the news screen by this alone.
AckHost newsHost() { return {InboxType::NEWS, QStringLiteral("ClassNews"), msgkey::ui::Label20, NewsStates::REMINDER}; }
template <class P>
ModuleScreen::PanelFactory make()
{
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state); };
}
template <class P>
ModuleScreen::PanelFactory makeReader()
{
    // newsHost() is called when the panel is made, so each reader panel receives an AckHost value
    // of its own.
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state, newsHost()); };
}
}  // namespace

NewsView::NewsView(QWidget* parent) : ModuleScreen(InboxType::NEWS, parent)
{
    addState(NewsStates::LIST, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NewsList(s, g, state); });
    addState(NewsStates::DETAILS,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NewsDetails(s, g, state); });
    addState(NewsStates::MESSAGE, make<NewsMessage>());
    addState(NewsStates::TEMPLATE_SELECTION, make<NewsTemplateSelection>());
    addState(NewsStates::CLASS_SELECTION, make<NewsClassSelection>());
    addState(NewsStates::ACKNOWLEDGEMENT_OPTIONS, make<AcknowledgementOptionsView>());
    addState(NewsStates::ACKNOWLEDGEMENT, makeReader<AcknowledgementView>());
    addState(NewsStates::VIEWED, makeReader<ViewedDateView>());
    addState(NewsStates::REMINDER, makeReader<ReminderView>());
}

NewsList* NewsView::newsList() const { return panel<NewsList>(NewsStates::LIST); }

NewsDetails* NewsView::newsDetails() const { return panel<NewsDetails>(NewsStates::DETAILS); }

void NewsView::addAttachmentToList(const QString& file)
{
    // A composer can be made and yet be covered by a picker. Both tests are needed, or a file
    // arriving then would be added to a composer that is not showing.
    if (auto* composer = panel<NewsMessage>(NewsStates::MESSAGE); composer && selectedState() == NewsStates::MESSAGE)
        composer->addAttachmentToList(file);
}

void NewsView::reloadAttachmentLists(const std::optional<Attachment>& turned, const QString& previousUrl)
{
    // Same rule as for picked files: when the composer is not made or not showing, the call does
    // nothing.
    if (auto* composer = panel<NewsMessage>(NewsStates::MESSAGE); composer && selectedState() == NewsStates::MESSAGE)
        composer->reloadAttachmentLists(turned, previousUrl);
}
