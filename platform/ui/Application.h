#pragma once
// The program's application object. Qt does not let an exception leave an
// event handler, so notify() catches what a slot or event handler let escape
// and hands it to the newest live TApplicationEvents that has an OnException
// handler (the main window keeps one). Without such a handler the exception
// goes on as before, so tests and tools still stop at the fault.

#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>

namespace orvia {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Hands an exception that escaped an event handler to OnException. Of several
// live components the newest handles; one going away gives the turn back.
class TApplicationEvents : public QObject {
public:
    explicit TApplicationEvents(QObject* parent = nullptr);
    ~TApplicationEvents() override;

    std::function<void(const std::exception&)> OnException;

    // The component that handles an escaped exception now, or nullptr.
    static TApplicationEvents* current();
    // Runs the current handler; false when there is none (the caller rethrows).
    static bool handle(const std::exception& error);
};

} // namespace orvia
