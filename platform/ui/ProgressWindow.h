#pragma once
// Small windows that show work going on without taking the focus from the
// form the user is in: the progress window (one at a time in the program)
// and a wait box.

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

// A borderless box with one line of text, shown while something loads.
class TWaitBox : public QWidget {
    Q_OBJECT
public:
    explicit TWaitBox(const QString& text = QStringLiteral("数据载入中，请稍侯......"));
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_label;
};

// Shows a wait box for the life of the scope.
class WaitBoxScope {
public:
    explicit WaitBoxScope(const QString& text = QStringLiteral("数据载入中，请稍侯......"));
    ~WaitBoxScope();
    WaitBoxScope(const WaitBoxScope&) = delete;
    WaitBoxScope& operator=(const WaitBoxScope&) = delete;
    TWaitBox* box() const { return m_box.get(); }

private:
    std::unique_ptr<TWaitBox> m_box;
};

} // namespace orvia
