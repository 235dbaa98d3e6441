/*
 * Runs the wrapper singletons for native device functions against a fake set of services, and
 * checks both the calls that arrive there and what a wrapper does when its service is absent.
 * FakeDeviceServices records function names and arguments, and can hold video-save answers back
 * until the test gives them. The wrappers outlive a single test function, so the camera roll tests
 * take their listeners off at the end. A test for an absent service sets that service to null
 * before it asks for the wrapper.
 */
#include "core/util/LogManager.h"
#include "native/CalendarController.h"
#include "native/CameraRollVideo.h"
#include "native/FullscreenController.h"
#include "native/HEICEncoder.h"
#include "native/IOSToast.h"
#include "native/WhatsAppController.h"
#include "support/SuiteMain.h"
#include "support/fakes/FakeDeviceServices.h"
#include "support/fakes/SampleFiles.h"

#include <QFile>

class TestNativeWrappers : public QObject {
    Q_OBJECT

private slots:
    // One method call is one call of the named native function, arguments in order.
    void callsReachTheService()
    {
        FakeDeviceServices device;
        FullscreenController::instance()->setFullscreen();
        CalendarController::instance()->addEvent("2024-05-01", "2024-05-01", "Sports day");
        WhatsAppController::instance()->share("https://media.example.com/e/1.jpg");
        IOSToast::instance()->showMessage("Copied");
        // The hex escape ends at j, which is no hex digit, so the literal is two bytes followed by
        // the four letters.
        device.heicBytes = "\xFF\xD8jpeg";
        QCOMPARE(HEICEncoder::instance()->getBytes("/photos/IMG_1.heic"), QByteArray("\xFF\xD8jpeg"));

        QStringList functions;
        for (const auto& c : device.calls)
            functions << c.function;
        // One list across the wrappers, so a lost, doubled or reordered call fails here.
        QCOMPARE(functions, QStringList({"setFullscreen", "addEvent", "share", "showMessage", "getBytes"}));
        QCOMPARE(device.callsTo("addEvent").first(), QVariantList({"2024-05-01", "2024-05-01", "Sports day"}));
        QCOMPARE(device.callsTo("share").first(), QVariantList({"https://media.example.com/e/1.jpg"}));
        QCOMPARE(device.callsTo("showMessage").first(), QVariantList({"Copied"}));
        QCOMPARE(device.callsTo("getBytes").first(), QVariantList({"/photos/IMG_1.heic"}));
        // One instance per process.
        QCOMPARE(CalendarController::instance(), CalendarController::instance());
    }

    void missingExtensions()
    {
        DeviceServices::set<LinkShareService>(nullptr);
        DeviceServices::set<HeicConverter>(nullptr);
        DeviceServices::set<CalendarService>(nullptr);
        // The wrappers differ without a service: this one gives a null instance, which callers
        // must check, while the other two still give an object and fail inside the call.
        QCOMPARE(WhatsAppController::instance(), nullptr);
        QVERIFY(logFileText().contains(WhatsAppController::NOT_SUPPORTED));
        QCOMPARE(HEICEncoder::instance()->getBytes("/x.heic"), QByteArray());
        CalendarController::instance()->addEvent("2024-05-01", "2024-05-01", "t");  // nothing to call: no crash
        QVERIFY(logFileText().contains(CalendarController::EXTENSION_ID + " is not available"));
    }

    // Saves share one extension; each outcome reaches the request it answers, in order.
    void cameraRollOutcomesMatchTheirRequests()
    {
        FakeDeviceServices device;
        // With automatic answers off, both requests wait at once, so a mix-up between them can
        // show.
        device.answerVideoSaves = false;
        CameraRollVideo* roll = CameraRollVideo::instance();
        QList<QPair<QString, int>> outcomes;
        auto record = [&](const CameraRollVideoEvent& e) { outcomes.append({e.type(), e.requestId}); };
        roll->listen<CameraRollVideoEvent>(CameraRollVideoEvent::COMPLETE, this, record);
        roll->listen<CameraRollVideoEvent>(CameraRollVideoEvent::ERROR, this, record);

        const int first = roll->saveVideoToCameraRoll({"/v/a.mp4|native|video/mp4|a"});
        const int second = roll->saveVideoToCameraRoll({"/v/b.mp4|native|video/mp4|b"});
        QVERIFY(first != second);
        QCOMPARE(device.callsTo("saveVideoToCameraRoll"), QList<QVariantList>({{QStringList{"/v/a.mp4|native|video/mp4|a"}},
                                                                               {QStringList{"/v/b.mp4|native|video/mp4|b"}}}));
        // An answer carries no request id; the oldest waiting request takes it, so Complete goes
        // to first and Error to second.
        device.answerVideoSave("Complete");
        device.answerVideoSave("Error");
        device.answerVideoSave("Complete");  // nobody waits any more: ignored
        QCOMPARE(outcomes,
                 (QList<QPair<QString, int>>{{CameraRollVideoEvent::COMPLETE, first}, {CameraRollVideoEvent::ERROR, second}}));
        // The listener captures a local list by reference but is tied to the test object, which
        // lives on.
        roll->removeListeners(this);
    }

    void cameraRollWithoutExtensionStillAnswers()
    {
        DeviceServices::set<CameraRollVideoService>(nullptr);
        CameraRollVideo* roll = CameraRollVideo::instance();
        int errors = 0;
        roll->listen<CameraRollVideoEvent>(CameraRollVideoEvent::ERROR, this, [&](const CameraRollVideoEvent&) { ++errors; });
        roll->saveVideoToCameraRoll();
        // The error comes through the event loop, after the caller has its request id.
        QCOMPARE(errors, 0);  // later, not inside the call
        QTRY_COMPARE(errors, 1);
        roll->removeListeners(this);
    }
};

LINTRA_TEST_MAIN(TestNativeWrappers)
#include "TestNativeWrappers.moc"
