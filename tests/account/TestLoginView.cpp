/*
 * Drives the real login screen with simulated keys and taps, through its mediator and the sign-in
 * command, against scripted server answers. The shell is a fake: it notes the loads and main
 * screens asked of it, and the tests tell it when a load has ended. Key store doubles replace the
 * real one, so a store that fails or answers late can be played through to the notice on the
 * screen. Other tests compare the fields pixel by pixel with a styled reference and save pictures
 * of the screen. Keyboard input depends on the window being active, which the helpers see to
 * before they type.
 */
#include "account/FakeLoginShell.h"
#include "core/config/MessageKeys.h"
#include "account/LoginTestSupport.h"
#include "account/Login.h"
#include "account/LoginEvent.h"
#include "account/LoginMediator.h"
#include "account/LoginModel.h"
#include "account/LoginView.h"
#include "classes/ClassTestSupport.h"
#include "core/config/AppConfigEvent.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/LogManager.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"
#include "framework/ScreenHost.h"
#include "support/EndsOnce.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SkinnedButton.h"
#include "view/ui/custom/busy/StatusSpinner.h"
#include "view/ui/custom/busy/StatusSpinnerPresenter.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

#include <utility>

using namespace classtest;

// Needed for the "response" column: QFETCH takes its value out of a QVariant, which must know the
// type.
Q_DECLARE_METATYPE(TestResponse)

namespace {
// Gives the field the focus first and lets the events run, because gaining the focus is what takes
// the placeholder away. Keys sent earlier would be added to the placeholder's text.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(field, text);
}

// Clicks the middle of the widget. The event goes straight to the widget it names, so the tests
// pass the inner button and not the control around it.
void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The states a login field is seen in.
enum class FieldState { Placeholder, TypedWithCursor, Selected, Masked, Disabled, Overflowing };

// A field on the login screen's colour, put in `state`, grabbed with its surroundings (the
// corners show the screen behind them).
QImage grabField(QLineEdit* field, FieldState state, const QString& text)
{
    // Becomes the field's parent and lives on the stack, so the field is deleted when this
    // function returns. Callers must pass a field made with new and must not use it afterwards.
    QWidget screen;
    Ui::setBackground(&screen, LoginView::BACKGROUND);
    screen.setAutoFillBackground(true);
    field->setParent(&screen);
    // Leaves a margin of 12 at the sides and 10 above and below, matching the 24 and 20 added to
    // the size. The field's top border thus lies in pixel row 10, which the look test relies on
    // when it compares row 10 with row 5.
    field->move(12, 10);
    screen.resize(field->width() + 24, field->height() + 20);
    // Sixty wide letters are more than the field can show, so the text has to scroll. The other
    // states use the caller's text.
    field->setText(state == FieldState::Overflowing ? QString(60, QLatin1Char('W')) : text);
    if (state == FieldState::Masked)
        field->setEchoMode(QLineEdit::Password);
    if (state == FieldState::Disabled)
        field->setEnabled(false);
    screen.show();
    // Without an active window the field would not count as focused, and neither the cursor nor
    // the selection would be drawn as a user sees them.
    QApplication::setActiveWindow(&screen);
    if (state == FieldState::TypedWithCursor || state == FieldState::Selected || state == FieldState::Overflowing) {
        field->setFocus(Qt::OtherFocusReason);
        // The selection covers five characters from index 2. Otherwise the cursor goes behind the
        // fourth character, or to the end of the overflowing text so that the field shows its
        // scrolled part.
        if (state == FieldState::Selected)
            field->setSelection(2, 5);
        else
            field->setCursorPosition(state == FieldState::Overflowing ? field->text().size() : 4);
    }
    QApplication::processEvents();
    // One fixed format for both pictures, so that the pixel values compared later differ by colour
    // and not by how they are stored.
    return screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels that are not equal. Pictures of different sizes give -1, which also fails a
// compare with 0 and keeps pixel() from being asked for a point outside the smaller picture.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
}  // namespace

// Adds to the sign-in wiring a screen host whose views get their mediators, so a tap goes the
// whole way to the server and back to the screen. Functions that need a special key store or
// indicator put theirs in place after init().
class TestLoginView : public QObject {
    Q_OBJECT
    std::unique_ptr<Wiring> w;
    // Made with the wiring's mediator map, so it has to go first. cleanup() sees to that, and the
    // order of the members would do the same on destruction.
    std::unique_ptr<ScreenHost> host;
    FakeLoginShell shell;
    QPointer<LoginView> view;

    // Puts a new login screen into the host and shows it at 640 by 960. The window is made active
    // and the events are run before returning, so that the caller can type at once. The host keeps
    // the screen; the pointer returned is for looking and tapping.
    LoginView* showLogin()
    {
        auto* v = new LoginView;
        host->add(v);
        host->resize(640, 960);
        host->show();
        QApplication::setActiveWindow(host.get());
        QApplication::processEvents();
        view = v;
        return v;
    }

    LoginModel& model() { return w->injector().get<LoginModel>(); }

    // Stores a pair through the model and waits for the end: a null text, or the reason.
    QString saveLogin(const QString& user, const QString& password)
    {
        std::optional<QString> failure;
        model().saveLogin(user, password, [&](const QString& f) { failure = f; });
        // Runs the event loop until the callback has filled the optional. A null text also counts
        // as an answer, which is why the optional is tested and not the string.
        if (!QTest::qWaitFor([&] { return failure.has_value(); }, 10000))
            return QStringLiteral("no answer");
        return *failure;
    }

    QPair<QString, QString> stored() { return storedPair(*w); }

    // Opens the credential database and says whether it worked. It listens for both endings, so a
    // failed opening is reported at once instead of after a timeout.
    static bool connectedAgain()
    {
        const auto got =
            callAndWait<DatabaseEvent>(LoginDBConnection::eventDispatcher(), {DatabaseEvent::COMPLETE, DatabaseEvent::FAILED},
                                       [] { LoginDBConnection::connect(); });
        return got && got->first == DatabaseEvent::COMPLETE;
    }

    bool setLanguage(const QString& language)
    {
        // Returns at once when nothing would change, instead of waiting for a COMPLETE.
        if (AppConfig::selectedLanguage() == language)
            return true;
        bool done = false;
        QObject ctx;
        // Listens before asking for the change, so that a COMPLETE raised during the call is not
        // missed.
        AppConfig::eventDispatcher().listen<AppConfigEvent>(AppConfigEvent::COMPLETE, &ctx,
                                                            [&](const AppConfigEvent&) { done = true; });
        AppConfig::changeLanguage(language);
        return QTest::qWaitFor([&] { return done; }, 5000);
    }

private slots:
    // Runs once before the first function and sets up what is shared by the whole program: scale,
    // fonts, version and pictures. The sheet must be loaded before a screen asks for its images.
    void initTestCase()
    {
        ScreenManager::init(960, 640, 960, 640);
        TextManager::loadFonts();
        // The screenshot test expects this version, with a "v" in front, on the screen's label.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The app's graphics sheet, drawn as the app draws it.
        const LoadResult sheet = UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
        QVERIFY2(sheet, qPrintable(sheet.reason));
        // Looks the picture up by name and scale when it is asked for. A name that is not on the
        // sheet gives an empty pixmap, which the screenshot test would notice for the logo.
        Assets::setProvider([](const QString& name, double scale) {
            const auto sprite = UIAtlas::assetBase().getAsset(name, scale);
            return sprite ? sprite->pixmap() : QPixmap();
        });
    }

    void init()
    {
        w = std::make_unique<Wiring>();
        QVERIFY(w->start());
        // Chosen anew for each function, since a screenshot function that fails half way returns
        // before it sets English again.
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
        clearTables();
        shell = FakeLoginShell();
        // The shell and the model are registered before the host exists, so a mediator made for a
        // screen finds both in the injector.
        w->injector().instance<LoginShell>(&shell);
        w->injector().singleton<LoginModel>();
        // A key store that works, whatever an earlier function left.
        CredentialCipher::instance().setKeyStore(std::make_shared<MemoryKeyStore>());
        w->context.commands().map<LoginEvent, Login>(LoginEvent::LOGIN);
        // From here on, adding a LoginView to the host gives it a mediator. The host is made after
        // this, with the same mediator map.
        w->context.mediators().map<LoginView, LoginMediator>();
        host = std::make_unique<ScreenHost>(w->context.mediators());
    }
    void cleanup()
    {
        // The host goes before the wiring, so the screens and their mediators are taken down while
        // the bus and the injector still exist.
        host.reset();
        w.reset();
    }

    void buttonNeedsBothFields_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("user name alone") << QStringLiteral("grace") << QString() << false;
        QTest::newRow("both") << QStringLiteral("grace") << QStringLiteral("secret") << true;
        // The password equals the English placeholder. The button must stay disabled, and the next
        // row shows that capitals make no difference.
        QTest::newRow("password is its placeholder") << QStringLiteral("grace") << QStringLiteral("Password") << false;
        QTest::newRow("placeholder in capitals") << QStringLiteral("grace") << QStringLiteral("PASSWORD") << false;
        QTest::newRow("blanks only") << QStringLiteral("grace") << QStringLiteral("   ") << false;
        QTest::newRow("the text null") << QStringLiteral("grace") << QStringLiteral("null") << false;
        // One blank counts as a password while the three blanks two rows above do not. The row
        // pins this down, so that a plain trim of the text would be noticed.
        QTest::newRow("one blank counts") << QStringLiteral("grace") << QStringLiteral(" ") << true;
        QTest::newRow("user name is its placeholder") << QStringLiteral("email") << QStringLiteral("secret") << false;
    }
    void buttonNeedsBothFields()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        LoginView* v = showLogin();
        QVERIFY(!v->loginButton()->isEnabled());
        typeInto(v->userNameField(), user);
        // The user name is in, but the password field still shows its placeholder as its text.
        // That text must not count as input.
        QVERIFY(!v->loginButton()->isEnabled());
        // An empty password means that the field is left alone. Typing nothing would still move
        // the focus and take the placeholder away, which is another case.
        if (!password.isEmpty())
            typeInto(v->passwordField(), password);
        QCOMPARE(v->loginButton()->isEnabled(), enabled);
    }

    void placeholdersComeAndGoWithTheFocus()
    {
        LoginView* v = showLogin();
        LoginField* pw = v->passwordField();
        QCOMPARE(v->userNameField()->text(), AppConfig::ui(msgkey::ui::Label46));
        QCOMPARE(pw->text(), AppConfig::ui(msgkey::ui::Label5));
        QCOMPARE(pw->echoMode(), QLineEdit::Normal);  // the placeholder in clear

        // Gaining the focus does two things together: the placeholder goes and the input is
        // masked. The placeholder itself has to be readable, so the masking cannot stay on the
        // whole time.
        pw->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QVERIFY(pw->text().isEmpty());
        QCOMPARE(pw->echoMode(), QLineEdit::Password);

        v->userNameField()->setFocus(Qt::MouseFocusReason);  // leaving the password empty
        QApplication::processEvents();
        QCOMPARE(pw->text(), AppConfig::ui(msgkey::ui::Label5));
        QCOMPARE(pw->echoMode(), QLineEdit::Normal);
        QVERIFY(v->userNameField()->text().isEmpty());

        // Goes through the change a second time, to show that the field returns to masked input
        // after its placeholder has come back.
        pw->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QVERIFY(pw->text().isEmpty());
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
        QTest::keyClicks(pw, QStringLiteral("abc"));
        // Text that was typed survives the loss of the focus and stays masked; the placeholder
        // returns only to an empty field.
        v->userNameField()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(pw->text(), QStringLiteral("abc"));
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
    }

    void erasedFieldDisablesAndThePlaceholderDoesNotReEnable()
    {
        LoginView* v = showLogin();
        typeInto(v->userNameField(), QStringLiteral("grace"));
        typeInto(v->passwordField(), QStringLiteral("ab"));
        QVERIFY(v->loginButton()->isEnabled());
        // Two strokes take away the two letters of "ab". The button must follow the text down to
        // empty while the field still has the focus.
        QTest::keyClick(v->passwordField(), Qt::Key_Backspace);
        QTest::keyClick(v->passwordField(), Qt::Key_Backspace);
        QVERIFY(!v->loginButton()->isEnabled());
        // Leaving the empty field puts the placeholder into text(). That change of text must not
        // be taken for a password and enable the button again.
        v->userNameField()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(v->passwordField()->text(), AppConfig::ui(msgkey::ui::Label5));
        QVERIFY(!v->loginButton()->isEnabled());
    }

    void tapRaisesLoginWithTheTextsAsTypedAndClearsTheMessage()
    {
        auto* v = new LoginView;  // without a mediator: only what the screen raises
        v->resize(640, 960);
        v->show();
        QApplication::setActiveWindow(v);
        // Listens on the dispatcher of the view itself. With no mediator or command behind it,
        // what is heard is what the screen raised, and nothing answers it.
        Heard<LoginEvent> heard(*EventDispatcher::of(v), {LoginEvent::LOGIN, LoginEvent::FORGOT_PASSWORD});
        v->setMessage(QStringLiteral("an earlier failure"));
        // Blanks at the ends and inside, and capitals, so that a trim or a change of case between
        // the field and the event would show.
        typeInto(v->userNameField(), QStringLiteral(" Grace@Centre "));
        typeInto(v->passwordField(), QStringLiteral("Se cret "));
        QTest::keyClick(v->passwordField(), Qt::Key_Return);  // submits nothing
        QTest::keyClick(v->passwordField(), Qt::Key_Enter);
        QCOMPARE(heard.events.size(), 0);
        tap(v->loginButton()->button());
        QCOMPARE(heard.types(), QStringList{LoginEvent::LOGIN});
        QCOMPARE(heard.events[0].username, QStringLiteral(" Grace@Centre "));
        QCOMPARE(heard.events[0].password, QStringLiteral("Se cret "));
        QVERIFY(v->message().isEmpty());

        tap(v->forgotPasswordLink());
        QCOMPARE(heard.types().last(), LoginEvent::FORGOT_PASSWORD);
        // This view was not given to the host, so the test has to delete it itself.
        delete v;
    }

    void failedLoginShowsItsTextAndKeepsTheStoredPair_data()
    {
        QTest::addColumn<TestResponse>("response");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("key");
        // The first argument is a text from the server. The screen must show the local text for
        // the result code instead, so the texts sent are ones that would stand out.
        QTest::newRow("wrong password") << TestResponse::failure(QStringLiteral("ignored"), -1) << true
                                        << msgkey::sys::Text4.toString();
        QTest::newRow("expired") << TestResponse::failure(QStringLiteral("ignored"), -2) << true
                                 << msgkey::sys::Text48.toString();
        QTest::newRow("offline") << TestResponse::dropConnection() << false << msgkey::sys::Text1.toString();
    }
    void failedLoginShowsItsTextAndKeepsTheStoredPair()
    {
        QFETCH(TestResponse, response);
        QFETCH(bool, reachable);
        QFETCH(QString, key);
        // Stores a working pair under the same user name first. A mistyped password saved by the
        // failed sign-in would replace it and be seen at the end.
        QCOMPARE(saveLogin(QStringLiteral("grace@centre.test"), QStringLiteral("the working one")), QString());
        w->monitor.setAvailable(reachable);
        w->server.on(QStringLiteral("login"), response);
        LoginView* v = showLogin();
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("mistyped"));
        tap(v->loginButton()->button());
        QVERIFY(QTest::qWaitFor([&] { return !v->message().isEmpty(); }, 30000));
        QCOMPARE(v->message(), AppConfig::sysMsg().text(key));
        // A failed sign-in must not lead on: the same screen is on top, and the shell has not been
        // asked to load the inbox.
        QCOMPARE(host->top(), v);  // the screen stays
        QVERIFY(shell.loads.isEmpty());

        // The mistyped password is not stored: the working pair stays.
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QStringLiteral("the working one")));
    }

    // A sign-in the server accepts and never answers can be left at once, by the back key or
    // the indicator's cancel button: the veil goes, the login screen stays as it was with no
    // failure text, nothing is sent again, and the teacher can sign in again.
    void leavingTheSignInWait_data()
    {
        QTest::addColumn<bool>("backKey");
        QTest::newRow("back key") << true;
        QTest::newRow("cancel button") << false;
    }
    void leavingTheSignInWait()
    {
        QFETCH(bool, backKey);
        // Short enough to run out during the later wait of 2000, in which a request sent a second
        // time would reach the server and be counted.
        IdleLimitForTest idle(800);
        w->server.on(QStringLiteral("login"), TestResponse::silence());
        LoginView* v = showLogin();
        // Uses the real spinner in place of the recording presenter, because the back key and the
        // cancel button belong to the widget. It has to be registered before the tap that starts
        // the sign-in.
        StatusSpinnerPresenter spinners(host.get());
        w->injector().instance<BusyIndicatorPresenter>(&spinners);
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("any"));
        tap(v->loginButton()->button());
        // Waits for the request to reach the server, so that a sign-in under way is left and not
        // one that has yet to start.
        QVERIFY(QTest::qWaitFor([&] { return w->server.requests(QStringLiteral("login")).size() == 1; }, 10000));
        auto* shown = qobject_cast<StatusSpinner*>(spinners.topmost());
        QVERIFY(shown);
        QVERIFY(shown->isModal());
        QVERIFY(shown->cancelButton() && shown->cancelButton()->isVisible());
        // Escape stands for the back key and is sent to the host, as a window would get it. The
        // other row taps the spinner's own button, and both must lead to the same end.
        if (backKey)
            QTest::keyClick(host.get(), Qt::Key_Escape);
        else
            tap(shown->cancelButton());
        QVERIFY(QTest::qWaitFor([&] { return host->findChildren<StatusSpinner*>().isEmpty(); }, 2000));
        QCOMPARE(host->top(), v);
        QVERIFY(v->message().isEmpty());
        QVERIFY(v->loginButton()->isEnabled());
        QTest::qWait(2000);  // past the idle limit: no second send
        QCOMPARE(w->server.requests(QStringLiteral("login")).size(), 1);
        QVERIFY(shell.loads.isEmpty());
        // The spinner presenter is local to this function, so the injector must be given back the
        // wiring's own before the function returns and its pointer goes stale.
        w->injector().instance<BusyIndicatorPresenter>(&w->presenter);
    }

    void completedLoginStoresThePair()
    {
        QCOMPARE(saveLogin(QStringLiteral("grace@centre.test"), QStringLiteral("the old one")), QString());
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12}))}}));
        LoginView* v = showLogin();
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("the new one"));
        tap(v->loginButton()->button());
        // A load asked of the shell is the sign that the screen has taken the completed sign-in.
        // The stored pair is read after that, and the old password must have given way to the new
        // one.
        QVERIFY(QTest::qWaitFor([&] { return !shell.loads.isEmpty(); }, 10000));
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QStringLiteral("the new one")));
    }

    // Without a protected password stored, nothing asks the key store before the login screen
    // has painted (its client libraries would load before the first frame): neither opening
    // the credential database nor reading its row nor making the screen; then it is asked once.
    void theKeyStoreIsAskedOnlyOnceTheScreenHasPainted()
    {
        auto keys = std::make_shared<MemoryKeyStore>();
        CredentialCipher::instance().setKeyStore(keys);
        // Closes the credential file and opens it again with the counting store in place, so that
        // the opening is covered by the check for zero reads too.
        LoginDBConnection::file().close();
        QVERIFY(connectedAgain());
        QCOMPARE(stored(), qMakePair(QString(), QString()));
        // Does not use showLogin(), which shows the screen and runs events. The count has to be
        // looked at between adding the screen and its first painting.
        auto* v = new LoginView;
        host->add(v);
        QCOMPARE(keys->reads, 0);
        host->resize(640, 960);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Waits for the first read, then runs the events once more and compares again, so that a
        // second read following close behind would be caught.
        QTRY_COMPARE(keys->reads, 1);
        QCoreApplication::processEvents();
        QCOMPARE(keys->reads, 1);
    }

    // The login screen may show before the key store has answered (the stored row is read
    // without it): an unreachable store's notice comes with its answer.
    void noticeOfAnUnreachableKeyStoreComesWithItsAnswer()
    {
        auto keys = std::make_shared<MemoryKeyStore>();
        keys->failing = true;
        // Holds the store's answer back until releaseReads(), which makes the time before the
        // answer long enough to look at. The failure is already set but not yet known to anyone.
        keys->holdReads = true;
        CredentialCipher::instance().setKeyStore(keys);
        QCOMPARE(stored(), qMakePair(QString(), QString()));  // read while the store is silent
        LoginView* v = showLogin();
        // The screen is up and the store has not answered, so no notice may be shown yet: it would
        // be a guess.
        QVERIFY(v->message().isEmpty());
        keys->releaseReads();
        const QString notice = AppConfig::sys(msgkey::sys::PasswordNotRemembered);
        QVERIFY(QTest::qWaitFor([&] { return v->message() == notice; }, 10000));
    }

    // Without a key store the user name is kept and filled in, the password is never stored,
    // and the screen says so once.
    void withoutAKeyStoreTheUserNameIsKeptAndTheNoticeSaidOnce()
    {
        auto keys = std::make_shared<MemoryKeyStore>();
        keys->failing = true;
        CredentialCipher::instance().setKeyStore(keys);
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12}))}}));
        QCOMPARE(stored(), qMakePair(QString(), QString()));  // as a start reads before the screen
        LoginView* v = showLogin();
        const QString notice = AppConfig::sys(msgkey::sys::PasswordNotRemembered);
        QVERIFY(!notice.isEmpty());
        // The store is asked once the screen has painted.
        QTRY_COMPARE(v->message(), notice);
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("right"));
        tap(v->loginButton()->button());
        // Checked straight after the tap, before the server's answer can have been handled. Unlike
        // an empty setMessage(), a tap on the button takes the notice away.
        QVERIFY(v->message().isEmpty());  // read: it goes with the tap
        QVERIFY(QTest::qWaitFor([&] { return !shell.loads.isEmpty(); }, 10000));
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QString()));  // after the save
        // The namespace is spelled out because the variable has the same name: inside its own
        // initializer, plain rows would mean the variable and not the function.
        const auto rows = classtest::rows(QStringLiteral("SELECT username, password FROM login"), LoginDBConnection::conn());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("username")).toString(), QStringLiteral("grace@centre.test"));
        // The column is NULL and not an empty text, which keeps "not stored" apart from an empty
        // password.
        QVERIFY(rows.first().value(QStringLiteral("password")).isNull());
        // Closed before its bytes are searched and opened again afterwards. The raw file is read
        // because a password could remain in it without being in a row.
        LoginDBConnection::file().close();
        QVERIFY(!fileBytes(LoginDBConnection::filePath()).contains("right"));
        QVERIFY(connectedAgain());
        const QByteArray log = fileBytes(LogManager::logFilePath());
        QVERIFY(log.contains("the password cannot be remembered"));
        QVERIFY(log.contains("no key store"));  // why
        QVERIFY(!log.contains("right"));

        // The next login screen (a logout, a later start): the e-mail filled in, no notice again.
        host->remove(v);
        LoginView* next = showLogin();
        QCOMPARE(next->userNameField()->text(), QStringLiteral("grace@centre.test"));
        QCOMPARE(next->passwordField()->text(), AppConfig::ui(msgkey::ui::Label5));
        QVERIFY(next->message().isEmpty());
        // Emptying the message line must not bring back the notice that was already given on the
        // first screen.
        next->setMessage(QString());
        QVERIFY(next->message().isEmpty());
    }

    // A later start on such a device: only the user name is stored; it is filled in and the
    // screen says once why the password is asked for.
    void storedUserNameWithoutPasswordIsFilledInWithTheNotice()
    {
        // Writes the row directly, with NULL for the password, to play a start on a device where
        // an earlier run could store the user name alone.
        runSql(LoginDBConnection::conn(),
               QStringLiteral("INSERT INTO login (username, password) VALUES ('grace@centre.test', NULL)"));
        QCOMPARE(stored(), qMakePair(QStringLiteral("grace@centre.test"), QString()));
        LoginView* v = showLogin();
        QCOMPARE(v->userNameField()->text(), QStringLiteral("grace@centre.test"));
        QTRY_COMPARE(v->message(), AppConfig::sys(msgkey::sys::PasswordNotRemembered));
        v->setMessage(QString());  // the shell empties the line: the notice stays
        QCOMPARE(v->message(), AppConfig::sys(msgkey::sys::PasswordNotRemembered));
        host->remove(v);
        // The notice belongs to one screen: the next one in the same run opens without it.
        QVERIFY(showLogin()->message().isEmpty());
    }

    void completedLoginLoadsTheInboxThenShowsTheMainScreen()
    {
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12, 7}))}}));
        LoginView* v = showLogin();
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("right"));
        tap(v->loginButton()->button());
        QVERIFY(QTest::qWaitFor([&] { return !shell.loads.isEmpty(); }, 10000));
        // The load is asked for with class 12 and teacher 501. As in the reply's list of 12 and 7,
        // the first class is the selected one.
        QCOMPARE(shell.loads.first(), qMakePair(12, 501));
        QVERIFY(shell.mainViewsFor.isEmpty());  // not before the unread state has loaded
        // The test decides when the load ends, so the check above can look at the time in between,
        // when no main screen may have been asked for.
        shell.loadComplete();
        QCOMPARE(shell.mainViewsFor.size(), 1);
        QCOMPARE(shell.mainViewsFor.first(), v);
        shell.loadComplete();  // a later load is none of the login screen's business
        QCOMPARE(shell.mainViewsFor.size(), 1);
    }

    // The teacher is signed in: a failed unread-state load still goes on to the main screen,
    // and its text goes to the main screen's information popup, once.
    void failedInboxLoadGoesOnToTheMainScreenWithItsText()
    {
        w->server.on(QStringLiteral("login"), TestResponse::ok({{QStringLiteral("teacherApp"), teacherApp(classList({12}))}}));
        LoginView* v = showLogin();
        // Listens from before the tap, so that a popup raised too early would also be counted; the
        // check after the load request expects none.
        Heard<MessagePopUpEvent> popups(w->bus(), {MessagePopUpEvent::FAILED});
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("right"));
        tap(v->loginButton()->button());
        QVERIFY(QTest::qWaitFor([&] { return !shell.loads.isEmpty(); }, 10000));
        QVERIFY(popups.events.isEmpty());
        // Contains tags, an entity and quotes. The popup event must carry the reason character for
        // character, neither escaped nor stripped on the way.
        const QString reason = QStringLiteral("<b>Server</b> busy &amp; <a href='x'>retry</a>");
        shell.loadFailed(reason);
        QCOMPARE(shell.mainViewsFor.size(), 1);
        QCOMPARE(shell.mainViewsFor.first(), v);
        QCOMPARE(popups.events.size(), 1);
        QCOMPARE(popups.events[0].text(), reason);
        QVERIFY(v->message().isEmpty());  // the text is not left on a screen that is going

        // A later failure is none of the login screen's business.
        shell.loadFailed(reason);
        QCOMPARE(shell.mainViewsFor.size(), 1);
        QCOMPARE(popups.events.size(), 1);
    }

    void outcomesOfOtherLoginsAreIgnored()
    {
        LoginView* v = showLogin();
        // No tap came before these events, so the screen is not waiting for an outcome. An outcome
        // on the shared bus must leave it alone, whether it is a failure or a success that names a
        // class and a teacher.
        w->bus().dispatch(LoginEvent::failed(QStringLiteral("automatic login failed")));
        w->bus().dispatch(LoginEvent(LoginEvent::COMPLETE, {}, {}, 12, 501));
        QVERIFY(v->message().isEmpty());
        QVERIFY(shell.loads.isEmpty());
        // Empties the line to show what would remain: a notice held beneath the message would come
        // to light here.
        v->setMessage(QString());
        QVERIFY(v->message().isEmpty());
    }

    // The fields paint their own face instead of taking a style sheet; they must look exactly as
    // the style sheet they had made them look, in each state and at each scale.
    void fieldsLookAsTheirStyleSheetMadeThem_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("state");
        // Three screen heights times six states make 18 rows, each named after both, such as "1440
        // masked".
        for (const int height : {960, 1440, 672}) {
            for (const auto& [name, state] :
                 {std::pair{"placeholder", FieldState::Placeholder}, std::pair{"typed, cursor", FieldState::TypedWithCursor},
                  std::pair{"selected", FieldState::Selected}, std::pair{"masked", FieldState::Masked},
                  std::pair{"disabled", FieldState::Disabled}, std::pair{"overflowing", FieldState::Overflowing}})
                QTest::addRow("%d %s", height, name) << height << int(state);
        }
    }
    void fieldsLookAsTheirStyleSheetMadeThem()
    {
        QFETCH(int, screenHeight);
        QFETCH(int, state);
        // Keeps the sides at 3 to 2: 1440 gives a width of 960, and 672 gives 448. Against the 960
        // used elsewhere these are 1.5 and 0.7 times the height. It must come before the field is
        // made, because the font and sizes are taken at that time.
        ScreenManager::init(screenHeight, screenHeight * 2 / 3, 960, 640);
        // Sets the usual scale again on every way out, also when a check fails and returns early.
        // The later functions depend on it.
        const auto restore = qScopeGuard([] { ScreenManager::init(960, 640, 960, 640); });

        auto* field = new LoginField(QStringLiteral("Username"), false, QString());
        QVERIFY(field->styleSheet().isEmpty());
        // The same field as the style sheet drew it.
        auto* reference = new QLineEdit;
        // Font, size and margins are taken from the field, so that a difference in the pictures
        // can come only from the painting. They must be copied now, since grabField() deletes the
        // field.
        reference->setFont(field->font());
        reference->setFixedSize(field->size());
        reference->setTextMargins(field->textMargins());
        // The padding and the corner radius go through the same scaling as the screen, so the
        // reference fits each of the three heights.
        reference->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #333333; border: 1px solid #BBBBBB;"
                                                " border-radius: %1px; padding-left: %2px; }")
                                     .arg(ScreenManager::px(6))
                                     .arg(ScreenManager::px(16)));
        const QString text = QStringLiteral("grace@centre.test");
        const QImage drawn = grabField(field, FieldState(state), text);
        const QImage expected = grabField(reference, FieldState(state), text);
        QVERIFY(!drawn.isNull());
        // Not a blank picture: the border and the text are in it.
        QVERIFY(drawn.pixel(drawn.width() / 2, 10) != drawn.pixel(drawn.width() / 2, 5));
        // No tolerance: one pixel of another shade fails the row, and a difference in size shows
        // as -1.
        QCOMPARE(differingPixels(drawn, expected), 0);
    }

    // The login screen is drawn without style sheets: the style that applies them would be set
    // up for its first frame alone.
    void theLoginScreenUsesNoStyleSheet()
    {
        LoginView* v = showLogin();
        // Typing and a message bring the screen into the states in which a style sheet might be
        // set late, not just the one it opens in.
        typeInto(v->userNameField(), QStringLiteral("grace"));
        v->setMessage(QStringLiteral("wrong"));
        QApplication::processEvents();
        QList<QWidget*> widgets = v->findChildren<QWidget*>();
        // findChildren() does not list the view itself, so it is added by hand.
        widgets << v;
        for (QWidget* widget : widgets) {
            QVERIFY2(widget->styleSheet().isEmpty(), widget->metaObject()->className());
            // The sheet may be set on a parent or on the application: the widget's own text is
            // then empty, but its style is still the one that applies sheets. So both are checked.
            QVERIFY2(!widget->style()->inherits("QStyleSheetStyle"), widget->metaObject()->className());
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("english") << AppConfig::ENGLISH_LANGUAGE << QStringLiteral("LoginView_english.png");
        QTest::newRow("chinese") << AppConfig::CHINESE_LANGUAGE << QStringLiteral("LoginView_chinese.png");
    }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        // Changed before the screen is made, so the first picture shows it as it opens in that
        // language.
        QVERIFY(setLanguage(language));
        LoginView* v = showLogin();
        QCOMPARE(v->loginButton()->label(), AppConfig::ui(msgkey::ui::Label163));
        QCOMPARE(v->versionLabel()->text(), QStringLiteral("v1.0.0"));
        QVERIFY(!v->logo()->pixmap().isNull());
        QVERIFY(!v->userNameField()->iconLabel()->pixmap().isNull());
        // The form as it opens, and filled in after a failure.
        QVERIFY(host->grab().toImage().save(QDir(testOutputFolder()).filePath(QStringLiteral("empty_") + file)));
        typeInto(v->userNameField(), QStringLiteral("grace@centre.test"));
        typeInto(v->passwordField(), QStringLiteral("secret"));
        // Sets the failure text directly, without a sign-in, so that the picture does not depend
        // on the server.
        v->setMessage(AppConfig::sys(msgkey::sys::Text4));
        // Takes the focus away from the password field, so that no blinking cursor makes one
        // picture differ from the next.
        v->setFocus();
        QApplication::processEvents();
        const QImage shot = host->grab().toImage();
        // The picture must have the exact size of the host, or the files of different runs could
        // not be laid over each other.
        QCOMPARE(shot.size(), QSize(640, 960));
        QVERIFY(shot.save(QDir(testOutputFolder()).filePath(file)));
        QVERIFY(setLanguage(AppConfig::ENGLISH_LANGUAGE));
    }
};

// The .moc include has to follow the class, because Q_OBJECT is used in a source file and its
// generated code needs the full declaration.
LINTRA_TEST_MAIN(TestLoginView)
#include "TestLoginView.moc"
