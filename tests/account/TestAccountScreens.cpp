/*
 * Drives the account, login and forgotten-password screens as a user would, with typed keys and
 * taps, and checks what they show, which events reach the bus and what the test server receives.
 * Before each test and each data row a fresh wiring is started and the views are mapped to their
 * mediators; the screens built afterwards run on that wiring and are torn down before it. Account
 * tests first call signIn() to fill the models, then openAccount() to push the screen, and
 * openEditForm() when they need the form behind the password check. The login and
 * forgotten-password tests put their views into a ScreenHost instead. Much of the work ends
 * asynchronously, so the tests wait for a state, an event or a popup before they compare.
 */
#include "account/AccountPopups.h"
#include "core/config/MessageKeys.h"
#include "account/ForgotPasswordMediator.h"
#include "account/ForgotPasswordView.h"
#include "account/KeyboardLift.h"
#include "account/LoginModel.h"
#include "account/LoginTestSupport.h"
#include "account/LoginView.h"
#include "account/PasswordEvent.h"
#include "account/ProfileMediator.h"
#include "account/ProfileSaveRule.h"
#include "account/ProfileView.h"
#include "picking/PhotoBrowser.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "account/ProfileWidgets.h"
#include "account/ResetPassword.h"
#include "account/ScreenTestSupport.h"
#include "classes/ClassTestSupport.h"
#include "classes/ProfileEvent.h"
#include "core/config/KeyValueStore.h"
#include "core/config/MyConstants.h"
#include "core/util/Paths.h"
#include "view/ui/custom/bars/LabelBar.h"
#include "framework/ScreenHost.h"
#include "support/Sandbox.h"
#include "support/fakes/FakePictureSource.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/bars/HeaderBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/input/SoftKeyboard.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRadioButton>

using namespace classtest;
using namespace screentest;

// Lets the enum travel through the QVariant-based columns of saveRules_data(). The macro has to
// stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(ProfileSaveRule::Change)

namespace {
QImage square(QColor c, int side = 300)
{
    QImage i(side, side, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}

// A picture whose turn shows: a letter in its upper left quarter.
QImage portrait()
{
    QImage i = square(Qt::darkCyan, 400);
    QPainter p(&i);
    p.fillRect(0, 0, 200, 200, Qt::yellow);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(150);
    p.setFont(f);
    p.drawText(QRect(0, 0, 200, 200), Qt::AlignCenter, QStringLiteral("G"));
    return i;
}
}  // namespace

// The account screen, its edit form and popups, and the forgotten-password screen.
class TestAccountScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    // The navigator and the host are both built on the mediators owned by `w`, so they must never
    // outlive it. cleanup() resets them in that order, and the order of declaration gives the same
    // result if the object is destroyed.
    std::unique_ptr<ViewNavigator> nav;
    std::unique_ptr<ScreenHost> host;
    // Guarded pointer: it turns null once the view is deleted, so it doesn't dangle after the
    // navigator is gone.
    QPointer<ProfileView> screen;

    // Resolves the singleton that init() maps, so it can be used only after init() has run.
    LoginModel& store() { return w->injector().get<LoginModel>(); }

    // Puts a teacher and the classes 12 and 7 straight into the models, with no request to the
    // server. The password is then saved as the stored login. A null password skips that step and
    // leaves nothing stored, which the password gate rows rely on.
    void signIn(const QString& password = QStringLiteral("Secret"))
    {
        w->teachers().init(teacherApp({})[QStringLiteral("user")].toObject(), {}, {});
        w->teachers().teacher->photo = QPixmap::fromImage(portrait());
        w->classes().init(classList({12, 7}));
        if (!password.isNull()) {
            // Saving reports back through a callback. Only the fact that it was called counts
            // here, not the text it brings, hence the optional: even an empty text gives it a
            // value. The callback holds `end` by reference, so the wait also keeps it alive until
            // the answer comes.
            std::optional<QString> end;
            store().saveLogin(QStringLiteral("grace@centre.test"), password, [&](const QString& f) { end = f; });
            QVERIFY(QTest::qWaitFor([&] { return end.has_value(); }, 10000));
        }
    }

    // Pushes the account screen on top of a plain first view, as the second entry of a navigator.
    // signIn() has to come first, because the screen takes its content from the models when it
    // opens. The event round at the end lets queued work finish before a test looks at the screen.
    ProfileView* openAccount()
    {
        nav = std::make_unique<ViewNavigator>(w->context.mediators());
        nav->resize(640, 960);
        nav->show();
        auto* home = new ViewBase;
        nav->setFirstView(home);
        screen = new ProfileView;
        nav->pushView(screen);
        QApplication::processEvents();
        return screen;
    }

    // What the main screen does with the prompt's text: hands it to the screen only.
    void typePassword(const QString& text)
    {
        ProfileEvent e(ProfileEvent::PASSWORD_TYPED);
        e.typedPassword = text;
        EventDispatcher::of(screen)->dispatch(e);
    }

    // Reaches the form the way a user does, by passing the password check. "Secret" equals the
    // default of signIn(), so a test that signed in with another password gets false here, after
    // the 10 seconds run out. The check reads the stored login asynchronously, hence the wait for
    // the state.
    bool openEditForm()
    {
        typePassword(QStringLiteral("Secret"));
        return QTest::qWaitFor([&] { return screen->selectedState() == ProfileView::EDIT_STATE; }, 10000);
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(prepareScreens(&why), qPrintable(why));
    }
    // Runs before each test function and before each data row. Language and cipher are shared by
    // the whole process, so they are set anew here: theLanguageSwitch(), for one, ends in Chinese.
    // The mappings must be made before a view is created, or it would open without its mediator.
    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
        clearTables();
        // The key lives in memory only, so the stored login works without the key store of the
        // machine, and each test starts with a new one.
        CredentialCipher::instance().setKeyStore(std::make_shared<MemoryKeyStore>());
        w->injector().singleton<LoginModel>();
        w->context.mediators().map<ProfileView, ProfileMediator>();
        w->context.mediators().map<ForgotPasswordView, ForgotPasswordMediator>();
        // Ties the event of the send button to the command that asks the server;
        // forgotPasswordScreen() counts on it.
        w->context.commands().map<PasswordEvent, ResetPassword>(PasswordEvent::RESET_PASSWORD);
    }
    // Also runs after a failed test, when the screens are still open. The screens go first and the
    // wiring they use goes last.
    void cleanup()
    {
        nav.reset();
        host.reset();
        w.reset();
    }

    // `before` is the state of the Save button ahead of the change and `enabled` the state
    // expected after it. Each row alters one thing against the valid edit, so a failing row points
    // to the rule that moved.
    void saveRules_data()
    {
        QTest::addColumn<ProfileSaveRule::Change>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("enabled");
        using C = ProfileSaveRule::Change;
        const QString n = QStringLiteral("Grace"), e = QStringLiteral("grace@centre.test");
        QTest::newRow("valid edit") << C::Edited << n << e << QString() << true << false << true;
        // Showing the form turns Save off even though all fields are valid and the button was on
        // before.
        QTest::newRow("nothing changed: shown") << C::Shown << n << e << QString() << true << true << false;
        // The password may stay empty, which the valid edit above shows, but once typed it needs
        // at least 3 characters: 1 and 2 are refused, 3 and 13 pass.
        QTest::newRow("password of 1") << C::Edited << n << e << QStringLiteral("a") << true << false << false;
        QTest::newRow("password of 2") << C::Edited << n << e << QStringLiteral("ab") << true << false << false;
        QTest::newRow("password of 3") << C::Edited << n << e << QStringLiteral("abc") << true << false << true;
        QTest::newRow("password of 13") << C::Edited << n << e << QStringLiteral("abcdefghijklm") << true << false << true;
        // The word "null" is refused as a name although it is four ordinary letters.
        QTest::newRow("name the text null") << C::Edited << QStringLiteral("null") << e << QString() << true << false << false;
        // Two blanks are refused while one passes in the next row, so the rule is neither a plain
        // test for empty text nor a trim followed by one.
        QTest::newRow("name two blanks") << C::Edited << QStringLiteral("  ") << e << QString() << true << false << false;
        QTest::newRow("name one blank") << C::Edited << QStringLiteral(" ") << e << QString() << true << false << true;
        QTest::newRow("e-mail empty") << C::Edited << n << QString() << QString() << true << false << false;
        QTest::newRow("e-mail invalid") << C::Edited << n << QStringLiteral("grace@centre") << QString() << true << false
                                        << false;
        // The e-mail becomes the sign-in name: an address inside other text is not one.
        QTest::newRow("e-mail inside text") << C::Edited << n << QStringLiteral("mail: grace@centre.test!") << QString() << true
                                            << false << false;
        // The address is not trimmed for the user here: one trailing blank is enough to turn Save
        // off. The forgotten-password screen differs and accepts blanks around it.
        QTest::newRow("e-mail with a blank after it")
            << C::Edited << n << QStringLiteral("grace@centre.test ") << QString() << true << false << false;
        // Guards against a pattern that limits the last part of the domain to a few letters;
        // "school" has six.
        QTest::newRow("e-mail of a long top-level domain")
            << C::Edited << n << QStringLiteral("grace@centre.school") << QString() << true << false << true;
        // A photo is required as well: with name and e-mail valid, its absence alone keeps Save
        // off.
        QTest::newRow("no photo") << C::Edited << n << e << QString() << false << false << false;
        // A turn tests the fields again.
        QTest::newRow("photo turned, e-mail invalid")
            << C::PhotoTurned << n << QStringLiteral("x") << QString() << true << false << false;
        // The button was on before and goes off, so a turn doesn't just carry the old state over.
        // The next row shows the opposite way, from off to on.
        QTest::newRow("photo turned, name empty") << C::PhotoTurned << QString() << e << QString() << true << true << false;
        QTest::newRow("photo turned, all valid") << C::PhotoTurned << n << e << QString() << true << false << true;
        // With the turn unchanged the old state is returned as it was. All fields are valid in
        // both rows, yet the first stays off: closing the popup without a turn is no edit.
        QTest::newRow("popup closed at the same turn, off") << C::PhotoKept << n << e << QString() << true << false << false;
        QTest::newRow("popup closed at the same turn, on") << C::PhotoKept << n << e << QString() << true << true << true;
    }
    void saveRules()
    {
        QFETCH(ProfileSaveRule::Change, change);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, photo);
        QFETCH(bool, before);
        QFETCH(bool, enabled);
        // The rule is a plain function of the change, the four fields and the old state, so no
        // screen has to be opened for it.
        QCOMPARE(ProfileSaveRule::enabledAfter(change, {name, email, password, photo}, before), enabled);
    }

    void openingShowsTheRecordWithoutARequest()
    {
        signIn();
        // Set ahead of openAccount(), because the record is read when the screen opens.
        w->teachers().teacher->countryCode = QStringLiteral("0");
        openAccount();
        QCOMPARE(screen->selectedState(), ProfileView::INFO_STATE);
        ProfileInfoView* info = screen->profileInfo();
        QCOMPARE(info->mobileBlock()->shownTexts(), QStringList({QStringLiteral("91234567")}));  // "0": no code
        QCOMPARE(info->emailBlock()->shownTexts(), QStringList({QStringLiteral("grace@centre.test")}));
        // The classes keep the order of the list, 12 before 7, and are not sorted by number.
        QCOMPARE(info->classesBlock()->shownTexts(), QStringList({QStringLiteral("Class 12"), QStringLiteral("Class 7")}));
        QVERIFY(w->server.requests().isEmpty());
        // Altering the record doesn't repaint the open view; setProfile() has to be called to show
        // it. The code then appears as a text of its own ahead of the number: "65" becomes "+65"
        // followed by two blanks.
        w->teachers().teacher->countryCode = QStringLiteral("65");
        info->setProfile(*w->teachers().teacher);
        QCOMPARE(info->mobileBlock()->shownTexts(), QStringList({QStringLiteral("+65  "), QStringLiteral("91234567")}));
        // An empty list must clear the two classes shown before and not leave them standing.
        info->setClasses({});
        QVERIFY(info->classesBlock()->shownTexts().isEmpty());
    }

    // A switch re-titles the screen at once and stores the choice. A switch whose texts cannot
    // be read says so and keeps the texts; going back to the language in use then ends too.
    void theLanguageSwitch()
    {
        signIn();
        openAccount();
        ProfileInfoView* info = screen->profileInfo();
        LanguageOptions* options = info->languageOptions();
        const QString english = screen->headerBar()->title();
        const QString chinese = QDir(Paths::applicationFolder()).filePath(QStringLiteral("config/Message_CHI.xml"));
        // Moving the file away makes the Chinese texts unreadable, which forces the failing
        // switch.
        QVERIFY(QFile::rename(chinese, chinese + QStringLiteral(".away")));
        tap(options->chineseButton());
        // The popup is created inside the application and no pointer to it is handed out, so it is
        // searched for among all widgets. Null means that none is open at the moment.
        const auto told = [] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* p = qobject_cast<MessagePopUp*>(w); p && p->isOpen())
                    return p;
            return static_cast<MessagePopUp*>(nullptr);
        };
        QVERIFY(QTest::qWaitFor([&] { return told() != nullptr; }, 5000));
        // The file goes back before the checks below, since a failing check leaves the test at
        // once and later tests need the Chinese texts.
        const bool restored = QFile::rename(chinese + QStringLiteral(".away"), chinese);
        QVERIFY(restored);
        QCOMPARE(told()->message(), AppConfig::sys(msgkey::sys::Text31));
        // The failed switch has to end completely: no spinner left over the screen, and English
        // still the selected language.
        QVERIFY(!screen->statusSpinner());
        QCOMPARE(AppConfig::selectedLanguage(), AppConfig::ENGLISH_LANGUAGE);
        told()->close();

        // Tapping the language already in use has nothing to load. It must still end the switch,
        // with the English button checked again and no spinner left waiting.
        tap(options->englishButton());
        QVERIFY(!screen->statusSpinner());
        QVERIFY(options->englishButton()->isChecked());
        QCOMPARE(screen->headerBar()->title(), english);

        tap(options->chineseButton());
        // Both conditions are needed. The spinner alone could be absent before the switch has
        // really begun, and the title alone could change while work is still going on.
        QVERIFY(QTest::qWaitFor([&] { return !screen->statusSpinner() && screen->headerBar()->title() != english; }, 5000));
        QCOMPARE(screen->headerBar()->title(), AppConfig::ui(msgkey::ui::Label26));
        QCOMPARE(AppConfig::selectedLanguage(), AppConfig::CHINESE_LANGUAGE);
        // Read back through a new store object, so this sees the saved choice and not just the one
        // held in memory.
        QCOMPARE(KeyValueStore(MyConstants::LANGUAGE_SO).value(QStringLiteral("languageSelected")).toString(),
                 AppConfig::CHINESE_LANGUAGE);
        // Only the labels follow the language; the teacher's own data stays as it was.
        QCOMPARE(info->emailBlock()->titleBar()->text(), AppConfig::ui(msgkey::ui::Label56));
        QCOMPARE(info->emailBlock()->shownTexts(), QStringList({QStringLiteral("grace@centre.test")}));
    }

    void thePasswordGate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("signedInWith");  // this run's sign-in, null when none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told");  // the popup's text key, empty when none
        const QString s = QStringLiteral("Secret");
        QTest::newRow("equal") << s << QString() << s << true << "";
        QTest::newRow("case counts") << s << QString() << QStringLiteral("secret") << false << msgkey::sys::Text59.toString();
        // Typing the password of this run is refused when another one is stored. Stored "Secret",
        // signed in with "Other", typed "Other": the form stays shut.
        QTest::newRow("stored beats this run's sign-in")
            << s << QStringLiteral("Other") << QStringLiteral("Other") << false << msgkey::sys::Text59.toString();
        // Without a key store nothing is stored: this run's sign-in is the check.
        QTest::newRow("nothing stored, this run's sign-in") << QString() << s << s << true << "";
        QTest::newRow("nothing stored, another text")
            << QString() << s << QStringLiteral("secret") << false << msgkey::sys::Text59.toString();
        // Nothing to check against: said, not silent.
        QTest::newRow("nothing stored, no sign-in") << QString() << QString() << s << false << "profilePasswordUnchecked";
    }
    // Sets up the two possible sources for the check, the stored login and the password remembered
    // for this session, then types a text and looks at the state and the popups. A null column
    // means that the source is absent.
    void thePasswordGate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, signedInWith);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(QString, told);
        signIn(stored);
        if (!signedInWith.isNull())
            store().rememberForSession(signedInWith);
        openAccount();
        // Listening starts before the text is typed, so neither the popup nor the end of the login
        // read can be missed.
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::ERROR, MessagePopUpEvent::FAILED, MessagePopUpEvent::OK});
        Heard<LoginEvent> read(w->bus(), {LoginEvent::GET_LOGIN_INFO_COMPLETE});
        typePassword(typed);
        // A refused password leaves the state unchanged, so there would be nothing to wait for
        // there. The end of the login read serves as the signal in all rows, and the event round
        // after it lets the screen react.
        QVERIFY(read.waitForCount(1));
        QApplication::processEvents();
        QCOMPARE(screen->selectedState(), opens ? ProfileView::EDIT_STATE : ProfileView::INFO_STATE);
        QCOMPARE(popups.events.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QCOMPARE(popups.events[0].text(), AppConfig::sysMsg().text(told));
        // Whatever is told, the typed password must not appear in a popup's text.
        for (const MessagePopUpEvent& e : popups.events)
            QVERIFY(!e.text().contains(typed));
    }

    // The form fills from the record and sends its own values; the record stays as it was.
    void editFormSendsACopy()
    {
        signIn();
        openAccount();
        QVERIFY(openEditForm());
        ProfileEditView* form = screen->profileEdit();
        QVERIFY(!form->btnSave()->isEnabled());  // nothing changed yet
        QCOMPARE(form->nameEntry()->text(), QStringLiteral("Grace O'Neil"));
        QCOMPARE(form->mobileEntry()->selected(), QStringLiteral("65"));
        typeInto(form->nameEntry()->input(), QStringLiteral("!"));
        QVERIFY(form->btnSave()->isEnabled());
        // Backspace restores the original name, yet Save stays on: the form reacts to the edit and
        // doesn't compare with the stored record.
        QTest::keyClick(form->nameEntry()->input(), Qt::Key_Backspace);
        QVERIFY(form->btnSave()->isEnabled());  // any edit of a valid form
        form->nameEntry()->input()->clear();
        typeInto(form->nameEntry()->input(), QStringLiteral("Grace Tan"));
        // Two quotes and 16 letters go in. The quotes drop out and the letters are cut to 13,
        // giving a to m. Quotes don't count towards the limit: cutting to 13 first and then
        // dropping them would leave only 11 letters, a to k.
        typeInto(form->passwordEntry()->input(), QStringLiteral("ab'c\"defghijklmnop"));
        QCOMPARE(form->passwordEntry()->text(), QStringLiteral("abcdefghijklm"));  // no quotes, at most 13
        // The second entry of the list is 60, while the record holds 65, so the event below proves
        // that the chosen code is sent and not the stored one.
        form->mobileEntry()->dropdown()->setCurrentIndex(1);

        Heard<ProfileEvent> saves(w->bus(), {ProfileEvent::SAVE});
        tap(form->btnSave());
        QVERIFY(saves.waitForCount(1));
        const ProfileChanges c = saves.events[0].changes;
        QCOMPARE(c.teacherId, 501);
        QCOMPARE(c.name, QStringLiteral("Grace Tan"));
        QCOMPARE(c.newPassword, QStringLiteral("abcdefghijklm"));
        QCOMPARE(c.countryCode, QStringLiteral("60"));
        QCOMPARE(c.mobile, QStringLiteral("91234567"));
        QVERIFY(!c.encodedImg.isEmpty());
        QVERIFY(!saves.events[0].bubbles);  // the bus gets a copy
        // The edits live in the form and in the event only. The record in the model keeps its old
        // name and gets no new password from the tap on Save.
        QCOMPARE(w->teachers().teacher->name, QStringLiteral("Grace O'Neil"));
        QVERIFY(w->teachers().teacher->newPassword.isEmpty());
    }

    // The same "0" that the info view shows as no code at all has no entry to select in the form,
    // so the dropdown stays at 65.
    void aStoredCodeNoneKeepsThePreselected()
    {
        signIn();
        w->teachers().teacher->countryCode = QStringLiteral("0");
        openAccount();
        QVERIFY(openEditForm());
        QCOMPARE(screen->profileEdit()->mobileEntry()->selected(), QStringLiteral("65"));
    }

    // Goes through the camera's outcomes in turn (absent, refused, cancelled, picture taken) and
    // then through the turning of the photo. The steps build on each other: Save has to be off
    // until the first real picture arrives.
    void theCameraAndTheTurn()
    {
        signIn();
        FakePictureSource camera;
        openAccount();
        QVERIFY(openEditForm());
        ProfileEditView* form = screen->profileEdit();
        // Kept to tell later whether the photo was replaced; a cancelled camera must leave exactly
        // this value.
        const QString before = form->photoBrowser()->encodedImg();
        // The camera stands on one line with the picker's folder button.
        QWidget* folder = form->photoBrowser()->browseButton();
        QVERIFY(folder->isVisible() && form->cameraButton()->isVisible());
        // Both centres are mapped into the form's coordinates, since positions within different
        // parents can't be compared directly. One pixel of difference is allowed for rounding.
        const int folderMiddle = folder->mapTo(form, folder->rect().center()).y();
        const int cameraMiddle = form->cameraButton()->mapTo(form, form->cameraButton()->rect().center()).y();
        QVERIFY2(qAbs(folderMiddle - cameraMiddle) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(folderMiddle).arg(cameraMiddle)));

        const auto told = [] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* p = qobject_cast<MessagePopUp*>(w); p && p->isOpen())
                    return p;
            return static_cast<MessagePopUp*>(nullptr);
        };
        // No camera, then a refused permission: each tap says why nothing opens.
        camera.camera = false;
        tap(form->cameraButton());
        // Without a camera the permission isn't even asked for.
        QVERIFY(camera.asked.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return told() != nullptr; }, 5000));
        QCOMPARE(told()->message(), AppConfig::sys(msgkey::sys::noCamera));
        told()->close();
        // Waits until the old popup is gone, or the next search could find it again and pass on
        // its text.
        QTRY_VERIFY(!told());
        camera.camera = true;
        camera.permission = false;
        camera.grantOnRequest = false;
        tap(form->cameraButton());
        QCOMPARE(camera.asked, QStringList({QStringLiteral("permission")}));  // refused: no camera
        QVERIFY(QTest::qWaitFor([&] { return told() != nullptr; }, 5000));
        QCOMPARE(told()->message(), AppConfig::sys(msgkey::sys::cameraDenied));
        told()->close();
        QTRY_VERIFY(!told());
        camera.grantOnRequest = true;
        camera.picture = std::nullopt;  // cancelled
        tap(form->cameraButton());
        QCOMPARE(form->photoBrowser()->encodedImg(), before);
        QVERIFY(!form->btnSave()->isEnabled());
        // The source is 600 pixels wide and the form holds it at 150, so the reduction happens on
        // the way in. An accepted picture counts as an edit and turns Save on.
        camera.picture = square(Qt::red, 600);
        tap(form->cameraButton());
        QVERIFY(form->photoBrowser()->encodedImg() != before);
        QCOMPARE(form->photoBrowser()->photo().width(), 150);  // fitted into the frame
        QVERIFY(form->btnSave()->isEnabled());

        // A turn in the popup reaches the form; it tests the fields again, so an invalid
        // e-mail keeps Save off.
        form->emailEntry()->input()->clear();
        typeInto(form->emailEntry()->input(), QStringLiteral("nope"));
        QVERIFY(!form->btnSave()->isEnabled());
        // This popup is never opened and has no link to the form. The test carries the turn
        // between the two by hand: the form's rotation goes in, and the result goes back through
        // photoTurnedTo().
        FullProfilePhotoPopup popup;
        popup.setEditable(true);
        popup.setImgRotation(form->photoBrowser()->imgRotation());
        // Each click adds 90 degrees and the value wraps: 90, 180, 270, 0. The form is therefore
        // told the turn it already has.
        for (int i = 0; i < 4; ++i)
            popup.rotateButton()->click();
        QCOMPARE(popup.imgRotation(), 0);
        form->photoTurnedTo(popup.imgRotation());
        QVERIFY(!form->btnSave()->isEnabled());  // four turns: as it was
        popup.rotateButton()->click();
        form->photoTurnedTo(popup.imgRotation());
        QVERIFY(!form->btnSave()->isEnabled());
        // The turn is taken over even though the invalid e-mail keeps Save off; the two are
        // independent.
        QCOMPARE(form->photoBrowser()->imgRotation(), 90);
        QCOMPARE(form->values().rotation, 90);
        form->emailEntry()->input()->clear();
        typeInto(form->emailEntry()->input(), QStringLiteral("grace@centre.test"));
        popup.rotateButton()->click();
        form->photoTurnedTo(popup.imgRotation());
        QVERIFY(form->btnSave()->isEnabled());
        QCOMPARE(form->values().rotation, 180);
    }

    // Each column but the last is a condition or the expected outcome; the window height places
    // the input. A lift is expected only on Android, outside a debugging runtime, and for an input
    // in the lower half.
    void theKeyboardLiftsALowInput_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<bool>("debugRuntime");
        QTest::addColumn<bool>("lowInput");
        QTest::addColumn<bool>("lifted");
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("android, low input") << int(DeviceOs::Android) << false << true << true << 960;
        // The taller window moves its middle down to 700, which leaves the name input above it.
        // The test checks this placement itself before it relies on it.
        QTest::newRow("android, upper half") << int(DeviceOs::Android) << false << false << false << 1400;
        QTest::newRow("debugging runtime") << int(DeviceOs::Android) << true << true << false << 960;
        QTest::newRow("ios") << int(DeviceOs::IOS) << false << true << false << 960;
    }
    // Simulates a soft keyboard and checks how far the whole screen moves up so that the focused
    // input stays visible above it.
    void theKeyboardLiftsALowInput()
    {
        QFETCH(int, os);
        QFETCH(bool, debugRuntime);
        QFETCH(bool, lowInput);
        QFETCH(bool, lifted);
        QFETCH(int, windowHeight);
        DeviceServices::setOs(DeviceOs(os));
        DeviceServices::setDebugRuntime(debugRuntime);
        SoftKeyboard::instance().simulate(true);
        // Ends the simulation from a destructor, so it is switched off even when a failing check
        // returns early. The keyboard object is shared, and later tests would otherwise inherit
        // the setting.
        struct Restore {
            ~Restore() { SoftKeyboard::instance().simulate(false); }
        } restore;
        signIn();
        openAccount();
        QVERIFY(openEditForm());
        nav->resize(640, windowHeight);
        QApplication::processEvents();
        ProfileEditView* form = screen->profileEdit();
        QLineEdit* input = lowInput ? form->emailEntry()->input() : form->nameEntry()->input();
        // Lower edge of the input in the navigator's coordinates, plus the gap that has to stay
        // free between input and keyboard.
        const int bottom = input->mapTo(nav.get(), QPoint(0, input->height())).y() + Ui::px(KeyboardLift::GAP);
        // Tests the row, not the lift: if a change of layout moved the input to the other half,
        // the row would no longer show what its name says.
        QCOMPARE(bottom > nav->height() / 2, lowInput);
        QWidget* stage = screen.data();
        // The keyboard's upper edge lies 20 pixels below the middle. In a window 960 high that is
        // 500; an input whose edge with the gap is at 700 would then move the screen to y = 500 -
        // 700 = -200.
        const int top = nav->height() / 2 + 20;
        input->setFocus(Qt::MouseFocusReason);
        SoftKeyboard::instance().simulateShown(top);
        if (lifted) {
            QVERIFY(QTest::qWaitFor([&] { return stage->y() != 0; }, 5000));
            QCOMPARE(stage->y(), top - bottom);
            form->nameEntry()->input()->setFocus(Qt::MouseFocusReason);  // leaving the input
            if (!lowInput)
                return;
            QCOMPARE(stage->y(), 0);
        } else {
            // A lift that doesn't happen can't be waited for, and y == 0 alone could just mean
            // that it hasn't started yet. The helper attached to the input is asked instead
            // whether one is pending.
            KeyboardLift* lift = input->findChild<KeyboardLift*>();
            QVERIFY(lift);
            QVERIFY(!lift->pending());  // no lift is on its way
            QCOMPARE(stage->y(), 0);
        }
        SoftKeyboard::instance().simulateHidden();
    }

    void thePromptAnswersWithoutThePassword()
    {
        QWidget owner;
        owner.resize(640, 960);
        owner.show();
        auto* prompt = new PasswordPromptPopUp;
        // The popup deletes itself some time after its answer, and this guard shows when. The raw
        // pointer must not be used after that.
        QPointer<PasswordPromptPopUp> guard(prompt);
        QList<MessagePopUpEvent> answers;
        QString typedSeen;
        QObject ctx;
        // The typed text is fetched from the prompt inside the listener, while the prompt still
        // exists. The event itself only says that OK was tapped.
        EventDispatcher::of(prompt)->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, &ctx, [&](const MessagePopUpEvent& e) {
            answers.append(e);
            typedSeen = prompt->typedPassword();
        });
        prompt->open(&owner, true);
        QVERIFY(!prompt->okButton()->isEnabled());
        typeInto(prompt->input(), QStringLiteral("x"));
        QVERIFY(prompt->okButton()->isEnabled());
        QTest::keyClick(prompt->input(), Qt::Key_Backspace);
        QVERIFY(!prompt->okButton()->isEnabled());
        typeInto(prompt->input(), QStringLiteral("Secret"));
        tap(prompt->okButton()->button());
        QCOMPARE(answers.size(), 1);
        // The answer carries no data, so whoever else hears the event doesn't receive the
        // password.
        QVERIFY(answers[0].data.isNull());
        QCOMPARE(typedSeen, QStringLiteral("Secret"));
        QVERIFY(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
    }

    // The login button reads as a button to tap once both fields are filled: its face in the
    // app's colour, not a grey, and plainly unlike the face it shows while disabled.
    void loginButtonLooksEnabledWhenItIs()
    {
        host = std::make_unique<ScreenHost>(w->context.mediators());
        host->resize(640, 960);
        auto* login = new LoginView;
        host->add(login);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        MyButton* button = login->loginButton();
        // Paints the button into an image and takes one pixel at a twelfth of the width and half
        // the height; for 240 by 60 that is (20, 30). Pending events run first, so that a change
        // of state has reached the button's look.
        const auto face = [button] {
            QApplication::processEvents();
            const QImage picture = button->grab().toImage();
            return picture.pixelColor(picture.width() / 12, picture.height() / 2);  // beside the label
        };
        QVERIFY(!button->isEnabled());
        const QColor disabled = face();
        typeInto(login->userNameField(), QStringLiteral("teacher@lintra.demo"));
        typeInto(login->passwordField(), QStringLiteral("secret"));
        QVERIFY(button->isEnabled());
        const QColor enabled = face();
        // Saturation runs from 0 to 255 and is 0 for any grey, so this rules out a grey face
        // without fixing the exact colour.
        QVERIFY2(enabled.hsvSaturation() > 100, qPrintable(enabled.name()));
        // Sums the differences of the three channels, from 0 to 765. Grey (200, 200, 200) against
        // blue (0, 120, 200), for example, gives 200 + 80 + 0 = 280, well above the 60 asked for.
        const int apart = std::abs(enabled.red() - disabled.red()) + std::abs(enabled.green() - disabled.green()) +
                          std::abs(enabled.blue() - disabled.blue());
        QVERIFY2(apart > 60, qPrintable(enabled.name() + QStringLiteral(" / ") + disabled.name()));
    }

    void forgotPasswordScreen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("valid") << QStringLiteral("Grace@Centre.TEST") << true;
        // Capitals and surrounding blanks don't stop the user here; only the address within has to
        // be complete.
        QTest::newRow("blanks around") << QStringLiteral("  grace@centre.test ") << true;
        QTest::newRow("no domain end") << QStringLiteral("grace@centre") << false;
        QTest::newRow("blank") << QStringLiteral("   ") << false;
    }
    void forgotPasswordScreen()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        host = std::make_unique<ScreenHost>(w->context.mediators());
        host->resize(640, 960);
        // The login view lies underneath, so that the back link has a screen to return to.
        host->add(new LoginView);
        auto* forgot = new ForgotPasswordView;
        host->add(forgot);
        host->show();
        QApplication::processEvents();
        typeInto(forgot->emailField(), typed);
        QCOMPARE(forgot->sendButton()->isEnabled(), enabled);
        if (!enabled)
            return;
        // The server is set to answer with result 0, which the application treats as a failure.
        // The test follows that path because the screen then stays open with its message.
        w->server.on(QStringLiteral("resetPwd"), TestResponse::talvenor({{QStringLiteral("result"), 0}}));
        Heard<PasswordEvent> heard(w->bus(), {PasswordEvent::RESET_PASSWORD_FAILED});
        tap(forgot->sendButton()->button());
        QVERIFY(heard.waitForCount(1));
        // The address goes out exactly as typed, with its capitals and blanks; it is neither
        // trimmed nor put into lower case.
        QCOMPARE(w->server.requests(QStringLiteral("resetPwd"))[0].field(QStringLiteral("email")), typed);
        QCOMPARE(forgot->message(), AppConfig::sys(msgkey::sys::Text40));
        QCOMPARE(forgot->emailField()->text(), typed);  // kept for another try
        // The failure is told on the screen itself, and nothing is put on the presenter's stack.
        QVERIFY(w->presenter.stack.isEmpty());
        tap(forgot->backLink());
        // Leaving takes a moment, so the count is awaited: two views before, one after, and that
        // one is the login view.
        QVERIFY(QTest::qWaitFor([&] { return host->count() == 1; }, 5000));
        QVERIFY(qobject_cast<LoginView*>(host->top()));
    }

    void screenshots_data() { languageRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        // Set before the screens are built, so that they are created with the texts of the row's
        // language.
        QVERIFY(setLanguage(language));
        signIn();
        openAccount();
        QCOMPARE(screen->headerBar()->title(), AppConfig::ui(msgkey::ui::Label26));
        QVERIFY(shoot(nav.get(), QStringLiteral("Account_info_%1.png").arg(language)));
        QVERIFY(openEditForm());
        ProfileEditView* form = screen->profileEdit();
        form->emailEntry()->input()->clear();
        typeInto(form->emailEntry()->input(), QStringLiteral("grace@centre"));
        QVERIFY(!form->btnSave()->isEnabled());
        QVERIFY(!form->emailEntry()->input()->styleSheet().isEmpty());  // framed in red
        QVERIFY(shoot(nav.get(), QStringLiteral("Account_edit_invalid_email_%1.png").arg(language)));
        auto* popup = new FullProfilePhotoPopup;
        popup->setPhoto(w->teachers().teacher->photo);
        popup->setEditable(true);
        popup->setImgRotation(90);
        popup->open(nav.get(), true);
        QVERIFY(shoot(nav.get(), QStringLiteral("Account_full_photo_%1.png").arg(language)));
        popup->close();
        // Takes the account screen and its navigator down before the host for the second group of
        // pictures is built.
        nav.reset();

        host = std::make_unique<ScreenHost>(w->context.mediators());
        host->resize(640, 960);
        host->add(new LoginView);
        auto* forgot = new ForgotPasswordView;
        host->add(forgot);
        host->show();
        forgot->setMessage(AppConfig::sys(msgkey::sys::Text41));
        QVERIFY(shoot(host.get(), QStringLiteral("Forgot_password_%1.png").arg(language)));
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
    }
};

// Provides the program's entry point. The class with Q_OBJECT is defined in this source file and
// not in a header, so its generated moc code has to be included at the end, after the class.
LINTRA_TEST_MAIN(TestAccountScreens)
#include "TestAccountScreens.moc"
