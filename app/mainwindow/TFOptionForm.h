#pragma once
// "系统设置": the workstation's options kept under "\Software\Karvo\" (lock
// time, refresh times, menu levels, font size, stock messages, pages opened
// at start) and the operator's common menu. Opens for viewing; "设置" edits
// (on the common-menu page it opens the common-menu dialog), "确定" saves,
// "取消" goes back to viewing, "退出" closes.

#include "framework/forms/TvqDialog.h"
#include "app/mainwindow/TSettingsButtons.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace orvia {

class TFontSizeChoice;
class TMesOnLine;
class TSoundOptionPanel;
class TvqMainForm;

// Where the options keep the pages the main window opens at start-up
// ("WorkAffair", "DyOperate", "Information", "Documents", "Note").
QString DefaultPagesKey();

class TFOptionForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TFOptionForm(QWidget* parent = nullptr);

    TvqMainForm* MainForm = nullptr;
    bool CommonMenusChanged = false;

    static int GetMenuLevel();

    QTabWidget* PageControl;
    QWidget* SysPanel;
    QWidget* OperaPanel;
    QWidget* SmsPanel;
    QWidget* PanComm;
    TSoundOptionPanel* SoundPanel;
    QCheckBox* CheckBoxStartUp;
    // "随系统启动": the desktop's autostart entry that starts the program with
    // "-s" (the user's autostart folder, "TarnoAutoStart.desktop").
    static QString AutoStartFile();
    TFontSizeChoice* FontSize;
    QRadioButton* font9;
    QRadioButton* font10;
    QRadioButton* font11;
    QSpinBox* MenuLevel;
    QSpinBox* Time_limit;
    QSpinBox* Refresh;
    QSpinBox* TimeRefurbish;
    QCheckBox* WorkAffair;
    QCheckBox* DyOperate;
    QCheckBox* Information;
    QCheckBox* Documents;
    QCheckBox* Note;
    // "短信选项": whether his messages also go to his phone as SMS while he
    // is online ("是"/"否") and only as a hint, the same while offline; the
    // marks of this run's presence (made when the page shows, kept as long
    // as the dialog).
    QCheckBox* YonSendBox;
    QCheckBox* NonSendBox;
    QCheckBox* OnlineInfor;
    QCheckBox* YoffSendBox;
    QCheckBox* NoffSendBox;
    QCheckBox* OutLineinfor;
    TMesOnLine* MesOnLine() const { return m_mesOnLine; }
    QCheckBox* IfMesBox;
    QCheckBox* PrdMesBox;
    QCheckBox* NumMesBox;
    QPushButton* BtnSetComm;
    QPushButton* BitBExists;
    QPushButton* btnOK;
    QPushButton* BitCancel;

    void BtnSetCommClick();
    void BitCancelClick();
    void btnOKClick();
    void BitBExistsClick();
    bool Editing() const { return m_editing; }
    // The labels of the operator's common menu on the common-menu page.
    QList<QLabel*> CommonMenuLabels() const;

protected:
    void FormShow() override;

private:
    void ConfigurePages();
    void DrawCommonMenuLabels();
    void setEditState(bool editing);
    void stockSwitchChanged();
    void stockSubOptionChanged(QCheckBox* changed);
    void showPage(QWidget* page, const QString& caption, bool shown);
    void setAutoStart(bool on);
    void loadForwardingOptions();
    void saveForwardingOptions();
    TMesOnLine* m_mesOnLine = nullptr;
    TSettingsButtons m_buttons;
    bool m_editing = false;
    bool m_filling = false;
};

} // namespace orvia
