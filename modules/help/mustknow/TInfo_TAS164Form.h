#pragma once
// The notice windows: the base of the information windows ("界面消息详细信息"),
// and "应知应会", the must-know notices of one group (the product, bills or
// reports) with their read state, the current one's description, "已阅" and,
// for a notice linked to an object or a configuration step, "进入".

#include "framework/forms/TvqRootForm.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace orvia::help {

class TVQUIInfoForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQUIInfoForm(QWidget* parent = nullptr);
    virtual void SetInfo(const QString& infoNo, const QString& extra) { m_infoNo = infoNo; }
    // Whether the operator dealt with the notice while the window was up.
    bool Handled() const { return m_handled; }
    QPushButton* BitBtn1 = nullptr; // 退出
    QWidget* PanelBut = nullptr;

protected:
    void FormShow() override;
    QString m_infoNo;
    bool m_handled = false;
};

class TInfo_TAS164Form : public TVQUIInfoForm {
    Q_OBJECT
public:
    explicit TInfo_TAS164Form(QWidget* parent = nullptr);
    void SetInfo(const QString& infoNo, const QString& originNo) override;
    // The group boxes: 1 product, 2 bills, 3 reports; ticking one opens its first notice.
    void ChooseGroup(int group);
    void BtnKownClick();
    void BtnEnterClick();

    QListWidget* GridNav = nullptr;
    QTextEdit* DetailText = nullptr;
    QCheckBox* CheckBoxPrd = nullptr;
    QCheckBox* CheckBoxBl = nullptr;
    QCheckBox* CheckBoxReport = nullptr;
    QPushButton* BtnKown = nullptr;
    QPushButton* BtnEnter = nullptr;

private:
    struct Notice {
        QString infoNo, title, docNo, description, relevancyNo;
        int relevancyKind = 0;
        bool read = false;
    };
    void rowChanged();
    const Notice* current() const;
    QList<Notice> m_notices;
    bool m_choosing = false;
};

// One must-know document with its description; "进入" (shown when the
// document names something) leads to the system and function configuration.
class TVQHelpYZYHForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpYZYHForm(QWidget* parent = nullptr);
    void ShowDocument(const QString& docNo);
    QTextEdit* RichYZYH = nullptr;
    QPushButton* BtnEnterCfgObject = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the notice's window: kind 2 (a must-know document) in "应知应会";
// true when the operator dealt with it. Any other kind shows nothing.
bool ShowUIInfo(const QString& infoNo, int kind, const QString& originNo, QWidget* owner = nullptr);

} // namespace orvia::help
