#pragma once
// Small windows that show work going on without taking the focus from the
// form the user is in: the progress window (one at a time in the program),
// the wait box and the start-up loading form.

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;

namespace orvia {

class TProgressWindow : public QWidget {
    Q_OBJECT
public:
    TProgressWindow();
    void setProgress(const QString& prompt, int maximum, int position);
    QString promptText() const;
    QString percentText() const;
    // "已完成：%d%%" with position × 100 / maximum rounded half to even.
    static QString percentTextFor(int maximum, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_prompt;
    QLabel* m_percent;
    QProgressBar* m_bar;
};

// The shared progress window: created on first use, updated afterwards,
// freed by CloseProgress.
void ShowProgress(const QString& prompt, int maximum, int position);
void CloseProgress();
TProgressWindow* currentProgressWindow();

// The wait box: a borderless box with an hourglass and one line of text,
// shown around slow work. It never takes the focus, has no button and cannot
// be closed by the user.
class TWaitBox : public QWidget {
    Q_OBJECT
public:
    explicit TWaitBox(const QString& text = QStringLiteral("消息"));
    void setText(const QString& text);
    QString text() const;
    // Shows the box without activating it and paints it at once, so the text
    // is there before the slow work blocks the event loop.
    void ShowWaitMessage();
    void HideWaitMessage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};

// Shows the program's one wait box for the life of the scope. A scope opened
// while another is alive shows its text in the same box and gives the box the
// outer text back when it ends; the last scope to end hides the box, also when
// the work throws.
class WaitBoxScope {
public:
    explicit WaitBoxScope(const QString& text = QStringLiteral("正在查询,请稍侯......"));
    ~WaitBoxScope();
    WaitBoxScope(const WaitBoxScope&) = delete;
    WaitBoxScope& operator=(const WaitBoxScope&) = delete;
    TWaitBox* box() const;

private:
    QString m_outerText;
};
// The box the scopes share, nullptr while no scope is alive.
TWaitBox* currentWaitBox();

// The start-up loading form: caption "初始化界面数据", a white bold line of
// text on a panel. At most one exists in the program.
class TVQLoadDataFrm : public QWidget {
    Q_OBJECT
public:
    TVQLoadDataFrm();
    void SetLoadingText(const QString& text);
    QString LoadingText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};

// Does nothing while the loading form exists; else creates it, sets the text,
// shows it without a modal loop (and without taking the focus) and paints it.
void ShowLoadingForm(const QString& text);
// Hides and frees the loading form when it exists.
void HideLoadingForm();
TVQLoadDataFrm* loadingForm();

} // namespace orvia
