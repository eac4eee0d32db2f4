// The program's entry: the start-up objects in their order, then the message loop.
#include "app/ui/MainFormModule.h"
#include "app/ui/Startup.h"
#include "app/ui/WidgetInteraction.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // Message boxes of the program (also for a damaged settings file found at start).
    orv::app::WidgetInteraction interaction;
    orv::setInteraction(&interaction);
    orv::app::registerProgramModules();
    int code = 0;
    {
        orv::app::Program program;
        code = program.run();
    }
    orv::setInteraction(nullptr);
    return code;
}
