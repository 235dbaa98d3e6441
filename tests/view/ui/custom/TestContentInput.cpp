#include "core/util/ScreenManager.h"
#include "support/SuiteMain.h"
#include "platform/DeviceServices.h"
#include "view/ui/custom/input/ContentInput.h"
#include "view/ui/custom/input/SoftKeyboard.h"
#include "view/ui/custom/popups/PopUpBase.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

struct CountingFullscreen : FullscreenService {
    int calls = 0;
    void setFullscreen() override { ++calls; }
};

// A screen: a header 100 px high above a panel that holds an optional banner and the input.
// The input's own y (inside the panel) does not count the header: the host passes it as
// paddingTop, like the composers do.
struct Screen {
    QWidget stage;
    QWidget* header;
    QWidget* panel;
    QWidget* banner;
    QLineEdit* otherField;
    ContentInput* input;

    explicit Screen(bool autoFocus = true)
    {
        stage.resize(640, 960);
        auto* outer = new QVBoxLayout(&stage);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        header = new QWidget;
        header->setFixedHeight(100);
        outer->addWidget(header);
        panel = new QWidget;
        outer->addWidget(panel, 1);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        banner = new QWidget;
        banner->setFixedHeight(60);
        banner->hide();
        inner->addWidget(banner);
        input = new ContentInput(TextManager::getTextFormat(Qt::black, ScreenManager::px(28)), autoFocus);
        input->setPaddingTop(100);
        inner->addWidget(input, 1);
        otherField = new QLineEdit;
        otherField->setFixedHeight(60);
        inner->addWidget(otherField);
    }
    void show()
    {
        stage.show();
        QVERIFY(QTest::qWaitForWindowActive(&stage));
        QCoreApplication::processEvents();
    }
};

// Every resize of an editor's viewport that changes its width while its document holds `text`:
// each makes the editor lay out the text's paragraphs again, whole.
struct WidthChangesWithText : QObject {
    QString text;
    int count = 0;
    explicit WidthChangesWithText(const QString& t) : text(t) { qApp->installEventFilter(this); }
    ~WidthChangesWithText() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize || !watched->isWidgetType())
            return false;
        auto* editor = qobject_cast<QPlainTextEdit*>(watched->parent());
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (editor && watched == editor->viewport() && resize->size().width() != resize->oldSize().width() &&
            OutsideText::withoutEditBreaks(editor->toPlainText()) == text)
            ++count;
        return false;
    }
};

QString repeated(const QString& piece, qsizetype size)
{
    QString out;
    while (out.size() < size)
        out += piece;
    return out.left(size);
}

}  // namespace

class TestContentInput : public QObject {
    Q_OBJECT
    CountingFullscreen fullscreen_;

    // The input is 960 - 100 - 60 = 800 high at scale 1; P = 10.
    static constexpr int kInputHeight = 800;

    void onDevice(DeviceOs os)
    {
        DeviceServices::setOs(os);
        SoftKeyboard::instance().simulate(true);
    }

private Q_SLOTS:
    // The blank input shows its white box on a screen of another colour: before the editor
    // first comes up, while it is up, and after the screen was left and shown again.
    void blankBoxShows_data()
    {
        QTest::addColumn<bool>("autoFocus");
        QTest::addColumn<bool>("shownAgain");
        QTest::newRow("never focused") << false << false;
        QTest::newRow("focused") << true << false;
        QTest::newRow("shown again") << true << true;
    }
    void blankBoxShows()
    {
        QFETCH(bool, autoFocus);
        QFETCH(bool, shownAgain);
        Screen s(autoFocus);
        QPalette blue = s.stage.palette();
        blue.setColor(QPalette::Window, QColor(0x8599E0));
        s.stage.setPalette(blue);
        s.stage.setAutoFillBackground(true);
        s.show();
        if (shownAgain) {
            s.panel->hide();
            QCoreApplication::processEvents();
            s.panel->show();
            QCoreApplication::processEvents();
        }
        const QPoint middle = s.input->mapTo(&s.stage, s.input->rect().center());
        const QImage shown = s.stage.grab().toImage();
        QCOMPARE(shown.pixelColor(middle), QColor(Qt::white));
    }

    void init()
    {
        ScreenManager::init(960, 640, 960, 640);
        fullscreen_.calls = 0;
        DeviceServices::set<FullscreenService>(&fullscreen_);
    }
    void cleanup() { SoftKeyboard::instance().simulate(false); }

    void desktopEditorFillsTheInputAndReportsEdits()
    {
        Screen s;
        s.show();
        ContentInput* in = s.input;
        QCOMPARE(in->height(), kInputHeight);
        QPlainTextEdit* editor = in->editor();
        QVERIFY(editor);
        QVERIFY(!in->snapshot());
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(in->viewportTop(), 0 + 100 + 10);
        QCOMPARE(in->viewport(), QRect(5, 110, 630, kInputHeight - 10));
        QCOMPARE(editor->geometry(), QRect(5, 10, 630, kInputHeight - 10));
        QCOMPARE(editor->font().pixelSize(), 28);

        QSignalSpy changed(in, &ContentInput::changed);
        QTest::keyClicks(editor, QStringLiteral("Hi"));
        QCOMPARE(in->text(), QStringLiteral("Hi"));
        QCOMPARE(changed.size(), 2);
        in->setText(QStringLiteral("Set by the composer"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("Set by the composer"));
        QCOMPARE(changed.size(), 2);  // writing the text is no edit

        // Without a soft keyboard focus changes leave the editor in place.
        s.otherField->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(in->editor());
        QVERIFY(!in->snapshot());
    }

    void keyboardLimitsTheEditor_data()
    {
        QTest::addColumn<int>("keyboardTop");
        QTest::addColumn<int>("height");
        // viewport top 110, container 800
        QTest::newRow("keyboard covers the editor") << 600 << 600 - 110;
        QTest::newRow("keyboard below the input") << 950 << kInputHeight - 10;
        QTest::newRow("edge exactly at the input's end") << 910 << kInputHeight - 10;
        QTest::newRow("no usable measure") << 40 << kInputHeight / 2;
    }
    void keyboardLimitsTheEditor()
    {
        QFETCH(int, keyboardTop);
        QFETCH(int, height);
        onDevice(DeviceOs::IOS);
        Screen s;
        s.show();
        ContentInput* in = s.input;
        QVERIFY(in->editor());
        QCOMPARE(in->viewport().height(), 50);  // until the keyboard is measured
        SoftKeyboard::instance().simulateShown(keyboardTop);
        QCOMPARE(in->keyboardLimitedHeight(), height);
        QCOMPARE(in->viewport().height(), height);
        QCOMPARE(in->editor()->height(), height);
        // iOS: the keyboard going down changes nothing.
        SoftKeyboard::instance().simulateHidden();
        QCOMPARE(in->viewport().height(), height);
        QCOMPARE(fullscreen_.calls, 0);
    }

    void androidMeasuresLateAndReturnsToFullScreen()
    {
        onDevice(DeviceOs::Android);
        Screen s;
        s.show();
        ContentInput* in = s.input;
        SoftKeyboard::instance().simulateShown(600);
        QCOMPARE(in->viewport().height(), 50);  // Android's first report comes too early
        QTRY_COMPARE(in->viewport().height(), 600 - 110);
        SoftKeyboard::instance().simulateHidden();
        QCOMPARE(in->viewport().height(), kInputHeight - 10);
        QCOMPARE(fullscreen_.calls, 1);
        // Measured once per size: the next keyboard uses it at once.
        SoftKeyboard::instance().simulateShown(300);
        QCOMPARE(in->viewport().height(), 600 - 110);
        // A resize forgets it.
        s.banner->show();
        QCoreApplication::processEvents();
        QCOMPARE(in->keyboardLimitedHeight(), 0);
    }

    // A draft of 200,000 characters without a blank: the editor holds it with break chances
    // (laid out in a fraction of a second, not measured again at each line's end for seconds),
    // and the text written back is the draft itself, with the typing in it.
    void longUnbrokenDraftKeepsEveryCharacter()
    {
        onDevice(DeviceOs::IOS);
        Screen s;
        const QString draft = QStringLiteral("Start ") + QString(200000, QLatin1Char('A'));
        s.input->setText(draft);
        s.show();
        ContentInput* in = s.input;
        QTRY_VERIFY(in->editor() && in->editor()->hasFocus());
        QCOMPARE(in->text(), draft);
        const QString held = in->editor()->toPlainText();
        QVERIFY(held.size() > draft.size());
        QCOMPARE(QString(held).remove(QChar(0x200B)), draft);
        QTextCursor c = in->editor()->textCursor();
        c.movePosition(QTextCursor::End);
        in->editor()->setTextCursor(c);
        QTest::keyClicks(in->editor(), QStringLiteral(" end"));
        QCOMPARE(in->text(), draft + QStringLiteral(" end"));
    }

    // Long drafts of every kind open whole: the editor shows the draft itself, is given it once
    // it stands at its size (a long paragraph is laid out again, whole, each time the editor's
    // width changes after), and edits anywhere in it, a selection across many lines too, come
    // back exactly.
    void longDraftOpensWholeAndLaidOutOnce_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("givenWhileUp");
        const QString unbroken(200000, QLatin1Char('A'));
        const QString lines = repeated(QStringLiteral("Sand pit castle; Mia scraped her knee.\nSlept well.\n"), 200000);
        const QString cjk = repeated(QStringLiteral("今天我们在沙坑里建了城堡米娅擦伤了膝盖"), 200000);
        const QString emoji = repeated(QStringLiteral("\U0001F3F0\U0001F44D\U0001F469\u200D\U0001F467"), 200000);
        QTest::newRow("unbroken") << unbroken << false;
        QTest::newRow("lines") << lines << false;
        QTest::newRow("CJK") << cjk << false;
        QTest::newRow("emoji") << emoji << false;
        QTest::newRow("unbroken, given while the editor is up") << unbroken << true;
    }
    void longDraftOpensWholeAndLaidOutOnce()
    {
        QFETCH(QString, draft);
        QFETCH(bool, givenWhileUp);
        Screen s;
        WidthChangesWithText widthChanges(draft);
        if (givenWhileUp) {
            s.show();
            QVERIFY(s.input->editor());
            s.input->setText(QStringLiteral("short"));
        }
        s.input->setText(draft);
        if (!givenWhileUp)
            s.show();
        ContentInput* in = s.input;
        QTRY_VERIFY(in->editor() && in->editor()->hasFocus());
        QPlainTextEdit* editor = in->editor();
        QCOMPARE(in->text(), draft);
        QCOMPARE(OutsideText::withoutEditBreaks(editor->toPlainText()), draft);
        QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(widthChanges.count, 0);

        // Typed in the middle (between whole characters: never inside a surrogate pair).
        QTextCursor c = editor->textCursor();
        c.setPosition(int(editor->document()->characterCount() / 2));
        while (editor->document()->characterAt(c.position()).isLowSurrogate())
            c.movePosition(QTextCursor::NextCharacter);
        const QString before = OutsideText::withoutEditBreaks(editor->toPlainText().left(c.position()));
        editor->setTextCursor(c);
        QTest::keyClicks(editor, QStringLiteral("xy"));
        QString expected = draft;
        expected.insert(before.size(), QStringLiteral("xy"));
        QCOMPARE(in->text(), expected);

        // A selection over a thousand characters of it deleted, and the delete undone.
        c = editor->textCursor();
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor, 500);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 1000);
        const QString selected = OutsideText::withoutEditBreaks(c.selectedText());
        const qsizetype from = OutsideText::withoutEditBreaks(editor->toPlainText().left(c.selectionStart())).size();
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(in->text(), QString(expected).remove(from, selected.size()));
        editor->undo();
        QCOMPARE(in->text(), expected);
    }

    void popupTurnsTheEditorIntoAPictureAndATapBringsItBack()
    {
        onDevice(DeviceOs::IOS);
        Screen s;
        s.show();
        ContentInput* in = s.input;
        QTRY_VERIFY(in->editor() && in->editor()->hasFocus());
        QTest::keyClicks(in->editor(), QStringLiteral("Hello world"));
        QTextCursor c = in->editor()->textCursor();
        c.setPosition(5);
        in->editor()->setTextCursor(c);

        QPointer<PopUpBase> popup = new PopUpBase;  // the toolkit's modal popup, over the window
        popup->open(in, true);
        QTRY_VERIFY(in->snapshot());
        QTRY_VERIFY(!in->editor());
        QCOMPARE(in->caretIndex(), 5);
        QCOMPARE(in->snapshot()->geometry().topLeft(), QPoint(5, 10));
        QCOMPARE(in->snapshot()->pixmap().height(), kInputHeight);  // drawn at the full height
        QCOMPARE(in->text(), QStringLiteral("Hello world"));
        popup->close();
        QTRY_VERIFY(!popup);

        QTest::mouseClick(in, Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(in->editor());
        QVERIFY(!in->snapshot());
        QCOMPARE(in->editor()->toPlainText(), QStringLiteral("Hello world"));
        QCOMPARE(in->editor()->textCursor().position(), 5);
        QCOMPARE(in->editor()->textCursor().hasSelection(), false);
    }

    void focusLeavingShowsThePictureAndClearRemovesIt()
    {
        onDevice(DeviceOs::IOS);
        Screen s;
        s.show();
        ContentInput* in = s.input;
        QTRY_VERIFY(in->editor() && in->editor()->hasFocus());
        in->setText(QStringLiteral("Draft"));
        s.otherField->setFocus();
        QTRY_VERIFY(in->snapshot());
        QVERIFY(!in->editor());

        in->clear();
        QVERIFY(!in->snapshot());
        QCOMPARE(in->text(), QString());
        in->setFocus();
        QVERIFY(in->editor());
        QCOMPARE(in->editor()->toPlainText(), QString());
    }

    void bannerAboveMovesTheViewportDown()
    {
        Screen s;
        s.show();
        ContentInput* in = s.input;
        QCOMPARE(in->viewportTop(), 110);
        s.banner->show();
        QCoreApplication::processEvents();
        in->updateLocalPoint();
        QCOMPARE(in->viewportTop(), 110 + 60);
        in->setFocus();
        QCOMPARE(in->viewport().top(), 170);
    }

    void focusLaterWhenAutoFocusIsOff()
    {
        Screen s(false);
        s.input->setText(QStringLiteral("kept"));
        s.show();
        QVERIFY(!s.input->editor());
        s.input->setFocus();
        QVERIFY(s.input->editor());
        QCOMPARE(s.input->editor()->toPlainText(), QStringLiteral("kept"));
        QTRY_VERIFY(s.input->editor()->hasFocus());
    }

    void leavingTheScreenDropsTheEditorAndKeepsTheText()
    {
        Screen s;
        s.show();
        QTest::keyClicks(s.input->editor(), QStringLiteral("typed"));
        s.panel->hide();
        QVERIFY(!s.input->editor());
        QCOMPARE(s.input->text(), QStringLiteral("typed"));
        s.panel->show();
        QCoreApplication::processEvents();
        QVERIFY(s.input->snapshot());  // the text shows again as a picture
        QTest::mouseClick(s.input, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(s.input->editor()->toPlainText(), QStringLiteral("typed"));
    }

    // Text given while the input is back on screen without its editor shows at once: over an
    // empty input (a stored item's text fetched again), and in place of the picture of the
    // text before.
    void textGivenWhileShownAsAPictureShows()
    {
        Screen s;
        s.show();
        s.input->clear();
        s.panel->hide();
        s.panel->show();
        QCoreApplication::processEvents();
        QVERIFY(!s.input->editor());
        QVERIFY(!s.input->snapshot());
        s.input->setText(QStringLiteral("fetched"));
        QVERIFY(s.input->snapshot());
        const QImage first = s.input->snapshot()->pixmap().toImage();

        s.input->setText(QStringLiteral("fetched again, longer"));
        QVERIFY(s.input->snapshot());
        QVERIFY(s.input->snapshot()->pixmap().toImage() != first);
        s.input->setText(QString());
        QVERIFY(!s.input->snapshot());
        QTest::mouseClick(s.input, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(s.input->editor()->toPlainText(), QString());
    }
};

LINTRA_TEST_MAIN(TestContentInput)
#include "TestContentInput.moc"
