#pragma once
// "数据同步进度窗": the borderless progress window of an import, with the
// hint "已完成导入" n/N above the gauge.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace orvia::modules::exchange {

class TImportProgressForm : public QWidget {
public:
    explicit TImportProgressForm(QWidget* parent = nullptr);
    void SetHint(const QString& text);
    void SetProgress(int value);
    void SetMaximum(int value);
    void SetLayoutMode(int mode);
    // The cancel label shows only when a caller allows cancelling; the import does not.
    void SetCanCancel(bool on);
    // A click on the cancel label asks first; the request is the caller's to read.
    void CancelButtonClick();
    bool CancelRequested() const { return m_cancelRequested; }

    QLabel* HintLabel = nullptr;
    QProgressBar* ProgressFile = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_cancelRequested = false;
    int m_layoutMode = 0;
};

} // namespace orvia::modules::exchange
