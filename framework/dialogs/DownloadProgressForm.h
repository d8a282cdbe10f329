#pragma once
// The progress window of downloads ("下载进度窗"): a total gauge (shown for two
// files or more), a file gauge, a hint, the time text and a cancel label.

#include "framework/data/servicelinks/Download.h"
#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace orvia {

class TDownloadProgressForm : public TForm, public DownloadProgress {
    Q_OBJECT
public:
    explicit TDownloadProgressForm(QWidget* parent = nullptr);

    void SetShowCancel(bool show);
    void SetFileCount(int count) override;
    void SetFileProgress(int percent) override;
    void SetTotalProgress(int percent) override;
    void SetHint(const QString& text) override;
    void SetTimeText(const QString& text) override;
    void showWindow() override;
    void hideWindow() override;
    void processMessages() override;
    bool cancelled() const override { return m_cancelled; }
    int fileProgress() const override;

    // Asks "要取消下载吗？"; Yes sets the cancel flag.
    void CancelButtonClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_panel = nullptr;
    QProgressBar* m_total = nullptr;
    QProgressBar* m_file = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_cancel = nullptr;
    bool m_cancelled = false;
    bool m_showCancel = false;
};

} // namespace orvia
