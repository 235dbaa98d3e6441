// The process of the score kill test: started in the test's sandbox (its home, settings
// pointing at the test's server), it does what the phonics sheet and rating screen do for
// signed-in teacher 501 in class 12, child 7 chosen, on checklist 40's sound 401: it loads the
// month tree and then the checklist's class data (the scores kept by an earlier start are looked up in them and sent
// again when the server lacks them) and, when asked to, taps a star. It prints "tapped" when
// the star was tapped and ends with 0 once no score is kept or under way. The test kills it
// with SIGKILL.
//
// Arguments: application name, organisation name, application folder, "create" or "resume",
// the score (1 to 3).

#include "classes/ClassModel.h"
#include "classes/ClassTestSupport.h"
#include "core/database/DBConnection.h"
#include "phonics/PhonicsCommands.h"
#include "phonics/PhonicsModel.h"
#include "upload/ChildSetup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {
void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 6)
        return 1;
    ChildSetup setup(argc, argv, QJsonObject{{"id", 31}, {"dcode_id", "D1"}});
    if (!setup.ready)
        return 1;
    const bool create = QByteArray(argv[4]) == "create";
    const int value = QByteArray(argv[5]).toInt();
    AppContext& context = setup.context;
    Injector& in = context.injector();
    in.singleton<ClassModel>();
    ClassModel& classes = in.get<ClassModel>();
    classes.init(classtest::classList({12}));
    auto kid = std::make_shared<Child>();
    kid->id = 7;
    kid->name = QStringLiteral("Ann");
    classes.selectedClass->children = ChildList{kid};
    classes.selectedClass->child = kid;
    in.singleton<PhonicsModel>();
    PhonicsModel& model = in.get<PhonicsModel>();
    context.commands().map<PhonicsEvent, GetCheckLists>(PhonicsEvent::GET_CHECK_LISTS);
    context.commands().map<PhonicsEvent, GetClassCheckListsData>(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA);
    context.commands().map<PhonicsEvent, SaveScore>(PhonicsEvent::SAVE_SCORE);

    const ScoreSlot slot{12, 40, 7, 0, 401, 1};
    QTimer idle;
    QObject::connect(&idle, &QTimer::timeout, &app, [&] {
        if (model.scoreSaves.underWay(slot))
            return;
        DBConnection::conn().execute(SqlStatement(QStringLiteral("SELECT COUNT(*) AS n FROM checklist_score_job")), &app,
                                     [](const SqlResult& r) {
                                         if (r.first().value(QStringLiteral("n")).toInt() == 0)
                                             QCoreApplication::exit(0);
                                     });
    });
    QObject ctx;
    // The month list first, as the screens go: the sheet shows checklist 40 of the tree.
    context.bus().listen<PhonicsEvent>(PhonicsEvent::GET_CHECK_LISTS_DONE, &ctx, [&](const PhonicsEvent&) {
        for (PhonicsMonth m : model.monthList.value_or(QList<PhonicsMonth>()))
            for (const PhonicCheckList& c : m.checkLists)
                if (c.id == 40 && c.item(401)) {
                    m.selectedCheckList = c;
                    m.selectedCheckList->selectedPhonics = *c.item(401);
                    model.selectedMonth = m;
                    model.selectedCheckListId = 40;
                }
        if (!model.selectedMonth) {
            QCoreApplication::exit(5);
            return;
        }
        context.bus().dispatch(PhonicsEvent(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA));
    });
    context.bus().listen<PhonicsEvent>(PhonicsEvent::GET_CHECK_LISTS_FAILED, &ctx,
                                       [](const PhonicsEvent&) { QCoreApplication::exit(4); });
    context.bus().listen<PhonicsEvent>(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_DONE, &ctx, [&](const PhonicsEvent&) {
        if (create) {
            auto s = std::make_shared<PhonicScore>();
            s->score = value;
            context.bus().dispatch(PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s));
            say(QStringLiteral("tapped"));
        }
        idle.start(20);
    });
    context.bus().listen<PhonicsEvent>(PhonicsEvent::GET_CLASS_CHECK_LIST_DATA_FAILED, &ctx,
                                       [](const PhonicsEvent&) { QCoreApplication::exit(4); });
    return setup.run([&] { context.bus().dispatch(PhonicsEvent(PhonicsEvent::GET_CHECK_LISTS)); });
}
