// The uploading process of the gallery fault-injection test: started in the test's sandbox
// (its home, its settings pointing at the test server), it resumes the stored gallery
// uploads like the main screen does and ends with 0 once nothing is left to do, 1 when it
// could not start. The test kills it at random moments and starts it again.

#include "upload/ChildSetup.h"
#include "upload/UploadDriver.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ChildSetup setup(argc, argv);
    if (!setup.ready)
        return 1;
    BackgroundProcessModel model;
    UploadStore store;
    UploadDriver driver(setup.context.bus(), model, store);
    QObject::connect(&driver, &UploadDriver::idle, &app, [] { QCoreApplication::exit(0); });
    return setup.run([&driver] { driver.resumeGallery(); });
}
