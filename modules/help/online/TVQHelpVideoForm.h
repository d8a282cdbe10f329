#pragma once
// "视频中心": the teaching videos of one system from the maker's online help,
// or why there are none.

#include "framework/forms/TvqRootForm.h"

class QLabel;
class QPushButton;

namespace orvia::help {

class TVQHelpVideoForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpVideoForm(QWidget* parent = nullptr);
    void SetVideoKey(const QString& key) { m_key = key; }
    // Loads the content: shown, or the message why not.
    void Load();
    bool ShowsContent() const;
    QLabel* PanelNull = nullptr;
    QWidget* MainPan = nullptr;
    QPushButton* BtnClose = nullptr;

protected:
    void FormShow() override;

private:
    QString m_key;
    QWidget* m_component = nullptr;
};

// Shows the system's video centre modally; nothing for an empty key.
void ShowHelpVideo(QWidget* owner, const QString& productNo, const QString& videoKey);

} // namespace orvia::help
