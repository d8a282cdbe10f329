#pragma once
// The user's input method follows them from field to field: the one that was
// on when the user left a styled input control is switched on again when they
// enter the next one, so a Chinese input method chosen once stays in use from
// field to field and form to form, even where the desktop keeps one per window.
// The first styled control entered after start-up leaves the input method as
// it is. Styled are text edits (number edits excepted), memos, rich edits and
// grids; the style is a child of its control and lives as long as it does.
//
// The input method is asked of and told to the desktop's input-method
// framework over the session bus; without one the style does nothing.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QWidget;

namespace orvia {

// The desktop's input methods, by name.
class IInputMethods {
public:
    virtual ~IInputMethods() = default;
    // The name of the input method now on; empty when it cannot be asked.
    virtual QString Active() = 0;
    virtual void Activate(const QString& name) = 0;
};

// The input-method framework's controller on a bus: the session bus by
// default, else the bus connection of that name. It is asked only while it
// is on the bus; whether it is, is asked again after a few seconds.
class TBusInputMethods : public IInputMethods {
public:
    TBusInputMethods();
    explicit TBusInputMethods(const QString& connectionName);
    QString Active() override;
    void Activate(const QString& name) override;

    static constexpr const char* Service = "org.fcitx.Fcitx5";
    static constexpr const char* Path = "/controller";
    static constexpr const char* Interface = "org.fcitx.Fcitx.Controller1";

private:
    bool present();
    bool ask(const QString& method, const QVariantList& arguments, QString* answer = nullptr);

    QString m_connection;
    QElapsedTimer m_asked;
    bool m_present = false;
};

// The program's input methods (the bus's until another is set; null restores it).
IInputMethods& InputMethods();
void SetInputMethods(IInputMethods* methods);
// The name remembered when the user last left a styled control.
QString& LastInputMethod();

class TInputStyle : public QObject {
    Q_OBJECT
public:
    explicit TInputStyle(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A style for the control when it is of a styled kind; null otherwise.
TInputStyle* CreateInputStyle(QWidget* control);
// Styles every styled control within `owner`.
void SetInputStyles(QWidget* owner);

} // namespace orvia
