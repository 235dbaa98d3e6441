/*
 * Drives a shown TextDisplay with synthetic mouse events and checks what its inner text field
 * holds, what reaches the clipboard and what gets opened. Tests that need a widget build it with
 * make(), inside a host that counts releases; fragments() and hrefs() then read the field's
 * document, and pointOf() turns visible text into a click position. Effects that would leave the
 * process are recorded instead: calendar entries and toasts through the registered services, URLs
 * through handlers set for the whole run. init() empties the recorders and the clipboard first, so
 * the counts in a test start from nothing, and cleanup() destroys the host with the display in it.
 */
#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "platform/DeviceServices.h"
#include "support/SuiteMain.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QClipboard>
#include <QTimer>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// One object plays both services, so init() registers the same pointer twice, once under each
// interface.
struct RecordingDevice : CalendarService, ToastService {
    QList<QStringList> entries;
    QStringList toasts;
    // Tests compare entries by position, with the title last. An event on a single day carries its
    // date twice, as in {"2021-04-03", "2021-04-03", title}.
    void addEvent(const QString& b, const QString& e, const QString& title) override { entries.append({b, e, title}); }
    void showMessage(const QString& text) override { toasts.append(text); }
};

// Takes the URLs the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival and compared as a whole list, so an extra or swapped opening fails
    // too.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this slot at run time by the name "open" given to setUrlHandler();
    // renaming it here alone still compiles, but the URLs no longer arrive.
    void open(const QUrl& url) { opened.append(url); }
};

// A parent that counts the releases reaching it.
class ReleaseCounter : public QWidget {
public:
    int releases = 0;

protected:
    // A mouse event climbs to the parent only while the widgets below leave it unaccepted. This
    // override does not ignore it, so the release ends here after being counted.
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

struct Fragment {
    QString text;
    bool bold;
    // Empty for text outside a link; hrefs() relies on that to pick out the links.
    QString href;
};

// Goes block by block, then through the runs of one character format inside each block. "*Bring* a
// hat" gives two entries, "Bring" in bold and " a hat" in normal weight; an empty line gives none.
// Paragraph breaks are not part of the result.
QList<Fragment> fragments(const QTextDocument* doc)
{
    QList<Fragment> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            out.append({f.text(), f.charFormat().fontWeight() >= QFont::Bold, f.charFormat().anchorHref()});
        }
    return out;
}

// Has one entry for each linked run, in document order and with repeats kept. A link whose format
// changed halfway would be listed twice, which matters to the tests that compare the number of
// links.
QStringList hrefs(const QTextDocument* doc)
{
    QStringList out;
    for (const Fragment& f : fragments(doc))
        if (!f.href.isEmpty())
            out.append(f.href);
    return out;
}

// The middle of the first character of `shown` in the field's viewport.
QPoint pointOf(QTextBrowser* field, const QString& shown)
{
    // Takes the first occurrence, so callers add enough of the following text to single out the
    // one they mean: "3/4/2021, again" passes over the same date inside the web address.
    const int at = int(field->toPlainText().indexOf(shown));
    Q_ASSERT(at >= 0);
    QTextCursor c(field->document());
    // The cursor stands behind the first character, so the point falls between it and the next
    // one. For a link this is inside the link and not on its border with the text before it.
    c.setPosition(at + 1);
    return field->cursorRect(c).center();
}

// The longest run of the field's text with no break chance (a space or a zero-width space).
int longestUnbrokenRun(const QString& plain)
{
    int longest = 0, run = 0;
    for (const QChar c : plain) {
        // QChar::isSpace() is false for the zero-width space, hence the separate test. Runs count
        // UTF-16 units: "ab c" goes 1, 2, 0, 1 and yields 2, while a surrogate pair adds 2.
        run = (c.isSpace() || c == QChar(0x200B)) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// True while a hold on the text is being timed: only then can a copy still come.
bool holdRunning(const QWidget* display)
{
    // Looks only at timers owned directly by the display, since the text field inside has timers
    // of its own. Any active timer at that level counts as a hold, so another one added to
    // TextDisplay for a different purpose would be taken for one.
    for (const QTimer* t : display->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (t->isActive())
            return true;
    return false;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function, so
// rows share no display and no recorded results.
class TestTextDisplay : public QObject {
    Q_OBJECT
    Sandbox box_;
    RecordingDevice device_;
    UrlRecorder urls_;
    // Declared after the recorders and therefore destroyed before them, along with the display
    // that may still call them.
    std::unique_ptr<ReleaseCounter> host_;
    // Not owned here: the host deletes it as its child, so the pointer is good only until
    // cleanup() or the next make().
    TextDisplay* display_ = nullptr;

    // Builds the display in a new host 640 wide and returns it laid out, ready to be measured and
    // clicked. A second call in the same test destroys the earlier display.
    TextDisplay* make(bool copy, const QString& text)
    {
        host_ = std::make_unique<ReleaseCounter>();
        host_->resize(640, 900);
        auto* layout = new QVBoxLayout(host_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        display_ = new TextDisplay(ScreenManager::px(24), copy, ScreenManager::px(10));
        // Adding it to the layout makes the display a child of the host, which owns it from then
        // on.
        layout->addWidget(display_);
        // Takes up what is left of the host's 900 pixels, so that the display can keep the height
        // of its text.
        layout->addStretch();
        display_->setText(text);
        host_->show();
        // Lets the pending show and layout events run; before that the geometry and the click
        // positions are not settled.
        QCoreApplication::processEvents();
        return display_;
    }

private Q_SLOTS:
    void initTestCase()
    {
        box_.makeApplicationFolder();
        QVERIFY(AppConfig::loadNow());
        // copyByHolding() expects this text as the toast, and with an empty one that comparison
        // would prove little.
        QVERIFY(!AppConfig::sys(msgkey::sys::Text89).isEmpty());
        // ftp and file are caught as well, so a link opened against the rules would show up in
        // urls_ and not start a program on the desktop.
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls_, "open");
    }
    void init()
    {
        // Tests mix px() with plain numbers: heightFollowsTheText() expects a margin of 10 where
        // make() passes px(10), so px() has to return its argument unchanged at this size.
        ScreenManager::init(960, 640, 960, 640);
        DeviceServices::set<CalendarService>(&device_);
        DeviceServices::set<ToastService>(&device_);
        device_.entries.clear();
        device_.toasts.clear();
        urls_.opened.clear();
        // The rows that must not copy compare the clipboard with an empty string, so a text left
        // by an earlier row would fail them.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { host_.reset(); }
    void cleanupTestCase()
    {
        // The handlers point at urls_, which goes away with this object, so they are taken off
        // first.
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void authorTextNeverBecomesMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tags") << "<b>bold?</b> <img src=x onerror=alert(1)>"
                              << "<b>bold?</b> <img src=x onerror=alert(1)>";
        QTest::newRow("a link tag") << "<a href=\"javascript:alert(1)\">tap</a>"
                                    << "<a href=\"javascript:alert(1)\">tap</a>";
        // Two apostrophes in a row, straight or curly, come out as a single straight one.
        QTest::newRow("apostrophes") << "It''s Tom\u2019\u2019s"
                                     << "It's Tom's";
        // Only the first # of a line turns into a bullet: "##three" keeps its second one, and a #
        // further along the line stays as typed.
        QTest::newRow("bullet at line start only") << "#one\nnot # two\n##three"
                                                   << "\u2022one\nnot # two\n\u2022#three";
        QTest::newRow("CRLF") << "a\r\nb"
                              << "a\nb";
        QTest::newRow("bold runs lose their stars") << "*Bring* a *hat*"
                                                    << "Bring a hat";
    }
    void authorTextNeverBecomesMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TextDisplay* d = make(false, text);
        QCOMPARE(d->field()->toPlainText(), shown);
        QVERIFY(hrefs(d->field()->document()).isEmpty());
        // Rows with a star are left out because their bold is wanted; in the others, bold could
        // only have come from the author's text being read as markup.
        for (const Fragment& f : fragments(d->field()->document()))
            if (!text.contains(QLatin1Char('*')))
                QVERIFY2(!f.bold, qPrintable(f.text));
    }

    void boldRunsAreBold()
    {
        TextDisplay* d = make(false, QStringLiteral("*Bring* a hat"));
        const auto parts = fragments(d->field()->document());
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).text, QStringLiteral("Bring"));
        QVERIFY(parts.at(0).bold);
        QCOMPARE(parts.at(1).text, QStringLiteral(" a hat"));
        QVERIFY(!parts.at(1).bold);
    }

    void heightFollowsTheText()
    {
        TextDisplay* d = make(false, QStringLiteral("one line"));
        const int oneLine = d->height();
        // The height is that of the document, rounded up, plus the margin of 10 above and below.
        QCOMPARE(oneLine, int(std::ceil(d->field()->document()->size().height())) + 2 * 10);
        QCOMPARE(d->field()->geometry().topLeft(), QPoint(10, 10));
        QCOMPARE(d->field()->width(), 640 - 20);
        d->setText(QStringLiteral("one\ntwo\nthree"));
        QCoreApplication::processEvents();
        // With a one-line document 30 high, oneLine is 50 and the bound is 80, the height of two
        // such documents and one pair of margins. Three lines have to exceed that.
        QVERIFY(d->height() > 2 * oneLine - 20);
        QCOMPARE(d->heightForWidth(640), d->height());
    }

    void linksOpenOnlyForWebAndMail()
    {
        TextDisplay* d = make(false, QStringLiteral("Site www.example.com. Mail head@school.sg now"));
        QCOMPARE(hrefs(d->field()->document()),
                 (QStringList{QStringLiteral("http://www.example.com"), QStringLiteral("mailto:head@school.sg")}));
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("www.")));
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("head@")));
        QCOMPARE(urls_.opened,
                 (QList<QUrl>{QUrl(QStringLiteral("http://www.example.com")), QUrl(QStringLiteral("mailto:head@school.sg"))}));
        // Tapping plain text opens nothing.
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("Site")));
        QCOMPARE(urls_.opened.size(), 2);
    }

    void openableTargets_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("openable");
        QTest::newRow("http") << "http://www.example.com/a?b=1&c=2" << true;
        QTest::newRow("https") << "https://example.com" << true;
        QTest::newRow("mailto") << "mailto:a.b@example.com" << true;
        QTest::newRow("ftp") << "ftp://files.example.com" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "www.example.com" << false;
        // An allowed scheme is not enough: there must also be a host or, in the next row, an
        // address to write to.
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("empty mailto") << "mailto:" << false;
        // The display handles its own calendar links, so they must not count as something for the
        // desktop to open.
        QTest::newRow("calendar") << "event:calendar|x|2021-04-03" << false;
    }
    void openableTargets()
    {
        QFETCH(QString, href);
        QFETCH(bool, openable);
        QCOMPARE(TextDisplay::isOpenableLink(href), openable);
    }

    void calendarLinksAtFirstOccurrenceOutsideOtherLinks()
    {
        // The same date stands once inside an address and twice in plain text, followed by another
        // date in words. Of these only the second and the last may become calendar links.
        TextDisplay* d = make(false, QStringLiteral("Photos http://x.sg/3/4/2021 and party 3/4/2021, again 3/4/2021; "
                                                    "sports Monday 5th April 2021"));
        QCOMPARE(hrefs(d->field()->document()).size(), 1);
        // Holds the separator used in calendar links and characters special to HTML. The title
        // must come back unchanged in the recorded entry, so neither may break the link.
        const QString title = QStringLiteral("Sports \"Day\" | <fun> & games");
        d->addCalendarLink(title);
        const QStringList links = hrefs(d->field()->document());
        QCOMPARE(links.size(), 3);
        QCOMPARE(links.at(0), QStringLiteral("http://x.sg/3/4/2021"));  // the address stays whole
        QVERIFY(links.at(1).startsWith(TextDisplay::CALENDAR_LINK_PREFIX));
        // Dates are read day first: 3/4/2021 is the third of April.
        QVERIFY(links.at(1).endsWith(QStringLiteral("|2021-04-03")));
        QVERIFY(links.at(2).endsWith(QStringLiteral("|2021-04-05")));
        // The text reads as before; only the first plain "3/4/2021" is a link.
        QVERIFY(d->field()->toPlainText().contains(QStringLiteral("party 3/4/2021, again 3/4/2021;")));

        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("3/4/2021, again")));
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("Monday")));
        QCOMPARE(device_.entries.size(), 2);
        QCOMPARE(device_.entries.at(0), (QStringList{QStringLiteral("2021-04-03"), QStringLiteral("2021-04-03"), title}));
        QCOMPARE(device_.entries.at(1).at(0), QStringLiteral("2021-04-05"));
        QVERIFY(urls_.opened.isEmpty());

        d->clear();
        QCOMPARE(d->field()->toPlainText(), QString());
        QVERIFY(d->markup().isEmpty());
    }

    // The text and its calendar links given together: the same links as when added after the
    // text, in one pass over the field (each pass lays the whole text out again).
    void textWithCalendarLinksInOnePass()
    {
        const QString text = QStringLiteral("Photos http://x.sg/3/4/2021 and party 3/4/2021; sports Monday 5th April 2021");
        TextDisplay* d = make(false, QString());
        d->setText(text);
        d->addCalendarLink(QStringLiteral("Trip"));
        const QStringList twoSteps = hrefs(d->field()->document());
        const QString twoStepsMarkup = d->markup();
        // Created after the two-step version, so it counts only the changes made by the single
        // call below.
        QSignalSpy passes(d->field()->document(), &QTextDocument::contentsChanged);
        d->setText(text, QStringLiteral("Trip"));
        QCOMPARE(passes.count(), 1);
        QCOMPARE(hrefs(d->field()->document()), twoSteps);
        QCOMPARE(twoSteps.size(), 3);
        QCOMPARE(d->markup(), twoStepsMarkup);
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), QStringLiteral("3/4/2021;")));
        QCOMPARE(device_.entries.size(), 1);
        QCOMPARE(device_.entries.at(0),
                 (QStringList{QStringLiteral("2021-04-03"), QStringLiteral("2021-04-03"), QStringLiteral("Trip")}));
        // A plain text after it has no calendar links left.
        d->setText(QStringLiteral("see you on 3/4/2021"));
        // The title given with the previous text must not carry over: the date alone makes no
        // link.
        QCOMPARE(hrefs(d->field()->document()), QStringList());
    }

    void copyByHolding_data()
    {
        QTest::addColumn<bool>("copyFlag");
        // No time is waited from this value. Zero only skips the check before the release, as the
        // hold may rightly still be running then.
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("moveBy");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("copied");
        QTest::newRow("held still") << true << 200 << 0 << false << true;
        // Together with the 110 row this pins the allowed movement: 90 pixels from the press keep
        // the hold, 110 end it.
        QTest::newRow("small move") << true << 200 << 90 << false << true;
        QTest::newRow("too short") << true << 0 << 0 << false << false;  // released before any turn of the loop
        QTest::newRow("moved too far") << true << 200 << 110 << false << false;
        QTest::newRow("left the text") << true << 200 << 0 << true << false;
        QTest::newRow("copying off") << false << 200 << 0 << false << false;
    }
    void copyByHolding()
    {
        QFETCH(bool, copyFlag);
        QFETCH(int, holdMs);
        QFETCH(int, moveBy);
        QFETCH(bool, leave);
        QFETCH(bool, copied);
        TextDisplay* d = make(copyFlag, QStringLiteral("*Menu*: rice\n#soup"));
        QWidget* vp = d->field()->viewport();
        const QPoint start(5, 5);
        QTest::mousePress(vp, Qt::LeftButton, {}, start);
        if (moveBy) {
            // A move changes no button, so the first button argument is empty and the second says
            // that the left one is still down.
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(moveBy, 0)),
                             vp->mapToGlobal(QPointF(start + QPoint(moveBy, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(vp, &move);
        }
        if (leave) {
            QEvent leaveEvent(QEvent::Leave);
            // Sent to the display itself and not to the viewport, which received the press.
            QCoreApplication::sendEvent(d, &leaveEvent);
        }
        // Held: the copy is made while the finger is still down. Not copied: no hold is
        // running that could still make one.
        if (copied)
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Menu: rice\n\u2022soup"));
        else if (holdMs > 0)
            QVERIFY(!holdRunning(d));
        // Read before the real release, so it counts only what reached the parent while the button
        // was still down.
        const int releasesBefore = host_->releases;
        QTest::mouseRelease(vp, Qt::LeftButton, {}, start);
        if (copied) {
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Menu: rice\n\u2022soup"));
            QCOMPARE(device_.toasts, QStringList{AppConfig::sys(msgkey::sys::Text89)});
            // The copy leaves the whole text selected. Only lengths are compared because
            // selectedText() has U+2029 where toPlainText() has a newline.
            QCOMPARE(d->field()->textCursor().selectedText().size(), d->field()->toPlainText().size());
            QVERIFY(releasesBefore >= 1);  // the parent saw the press end when the copy was made
        } else {
            QVERIFY(!holdRunning(d));  // nor after the release
            // Gives a late copy the chance to happen before its absence is checked.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(QGuiApplication::clipboard()->text(), QString());
            QVERIFY(device_.toasts.isEmpty());
        }
    }

    // Long runs without a space get break chances (never inside an entity or a link's
    // target), so the layout does not measure them again at every possible line end; what the
    // reader sees and copies is the text as written.
    void longUnbrokenRunsGetBreakChances_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << QString(5000, QLatin1Char('A'));
        QTest::newRow("ampersands") << QString(300, QLatin1Char('&'));
        QTest::newRow("a long link") << QStringLiteral("see https://example.com/") + QString(300, QLatin1Char('x')) +
                                            QStringLiteral(" now");
        // Each repeat takes two UTF-16 units, so the text is 400 units long without a space.
        QTest::newRow("pairs") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(200);
    }
    void longUnbrokenRunsGetBreakChances()
    {
        QFETCH(QString, text);
        TextDisplay* d = make(true, text);
        const QString plain = d->field()->toPlainText();
        QVERIFY(longestUnbrokenRun(plain) <= TextDisplay::RUN_BREAK_CHARS);
        // With the break chances taken out the text must match exactly, so nothing else was added
        // or lost.
        QCOMPARE(QString(plain).remove(QChar(0x200B)), text);
        for (const QString& href : hrefs(d->field()->document()))
            QVERIFY2(!href.contains(QChar(0x200B)), qPrintable(href));
        QVERIFY(d->height() > ScreenManager::px(24) * 2);  // wrapped onto several lines
        QTest::mousePress(d->field()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Compared without removing anything: the break chances must not reach the clipboard.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::mouseRelease(d->field()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // A very long text shows its first part with a link that shows as much more each time;
    // a hold copies all of it.
    void longTextShowsInParts()
    {
        const QString line = QStringLiteral("line of a very long post\n");
        // A line has 25 characters. The division drops at most 24 and the ten extra lines add 250,
        // so the text runs at least 226 past two parts and needs a third. Were SHOWN_CHARS 1000,
        // this would give 90 lines, or 2250 characters.
        const QString text = line.repeated(2 * TextDisplay::SHOWN_CHARS / int(line.size()) + 10);
        TextDisplay* d = make(true, text);
        QVERIFY(d->hasMore());
        const QString more = AppConfig::sys(msgkey::sys::showMoreText);
        QVERIFY(!more.isEmpty());
        QVERIFY(d->field()->toPlainText().endsWith(more));
        QVERIFY(d->field()->toPlainText().size() <= TextDisplay::SHOWN_CHARS + more.size() + 2);
        QCOMPARE(hrefs(d->field()->document()), QStringList{TextDisplay::MORE_LINK});
        const int firstHeight = d->heightForWidth(d->width());

        for (int part = 2; part <= 3; ++part) {
            QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, pointOf(d->field(), more));
            // Waits until the field outgrows the limit for the parts shown so far, the same sum as
            // checked above for the first part. The last part may be short, so having no more to
            // show ends the wait too.
            QTRY_VERIFY(d->field()->toPlainText().size() > (part - 1) * TextDisplay::SHOWN_CHARS + more.size() + 2 ||
                        !d->hasMore());
        }
        QVERIFY(!d->hasMore());
        QCOMPARE(d->field()->toPlainText(), text);
        QVERIFY(hrefs(d->field()->document()).isEmpty());
        const int wholeHeight = d->heightForWidth(d->width());
        QVERIFY(wholeHeight > 2 * firstHeight);
        QCOMPARE(wholeHeight, int(std::ceil(d->field()->document()->size().height())) + 2 * ScreenManager::px(10));

        d->setText(text);  // a new text starts from its first part again
        QVERIFY(d->hasMore());
        QTest::mousePress(d->field()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Only the first part is on show again, yet the clipboard must receive the whole text.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::mouseRelease(d->field()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    void holdingALinkCopiesWithoutOpeningIt()
    {
        TextDisplay* d = make(true, QStringLiteral("See https://example.com"));
        const QPoint at = pointOf(d->field(), QStringLiteral("https"));
        QTest::mousePress(d->field()->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("See https://example.com"));
        QTest::mouseRelease(d->field()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("See https://example.com"));
        // The release lands on the link just as a tap would, but the hold has already used up this
        // press.
        QVERIFY(urls_.opened.isEmpty());
        // A quick tap still opens it.
        QTest::mouseClick(d->field()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(urls_.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com"))});
    }
};

// The .moc include has to come after the Q_OBJECT classes, because they are defined in this source
// file and not in a header.
LINTRA_TEST_MAIN(TestTextDisplay)
#include "TestTextDisplay.moc"
