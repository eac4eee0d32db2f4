#pragma once
// The one application object of a test program that needs one for its whole run (event
// loops, timers, the program's own folder), made on first use and kept.
//     QCoreApplication& app() { return test::application<QCoreApplication>("db_cli"); }
#include <QCoreApplication>

namespace orv::test {

template<class App> App& application(const char* programName)
{
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    static App* a = new App(argc, argv);
    return *a;
}

} // namespace orv::test
