/*
 * Shows the operator's options on tab pages and stores them. FormShow decides which pages get a
 * tab and fills the controls while m_filling is set, so that the stock handlers do not treat
 * loading as clicks. setEditState then switches between viewing, with the tabs usable and the
 * option pages disabled, and editing, the reverse. btnOKClick saves the sound rows first, then the
 * settings and forwarding marks, and commits; a failure with the sound rows or the commit keeps
 * the dialog open. The common menu is saved by its own dialog, independently of the OK button
 * here.
 */
#include "app/mainwindow/TFOptionForm.h"
#include "framework/data/datamodules/TMesOnLine.h"
#include "app/mainwindow/TSoundOptionPanel.h"

#include "app/mainwindow/TimeOptions.h"
#include "app/mainwindow/TCommMenuDlg.h"
#include "app/mainwindow/TFontSizeChoice.h"
#include "app/mainwindow/TSettingsButtons.h"
#include "app/mainwindow/TvqMainForm.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {
const QString MenuLevelKey = QStringLiteral("\\Software\\Karvo\\Tarno_MenuLevel\\");
const QString FontKey = QStringLiteral("\\Software\\Karvo\\FontSize\\");
const QString StockKey = QStringLiteral("\\Software\\Karvo\\StorMesBoxType\\");
// Calling the function during static initialization works because it builds its string from a
// literal and reads no other global.
const QString PagesKey = DefaultPagesKey();
// Marks the labels made by DrawCommonMenuLabels, so that a redraw deletes those and leaves other
// children of the page alone.
constexpr int CommonMenuLabelTag = 999;

Settings& settings() { return Settings::instance(); }

// A refresh time: 5 when missing, unreadable or not above 0.
int refreshValue(const QString& name)
{
    bool ok = false;
    const double v = settings().value(TimeOptionsKey, name).toDouble(&ok);
    // The fraction is cut: 7.9 gives 7. A stored 0.5 passes the test and gives 0, which the spin
    // box raises to its minimum.
    return ok && v > 0 ? int(v) : 5;
}

// An integer option that counts as on when it equals 1.
bool switchValue(const QString& key, const QString& name, bool fallback)
{
    const QVariant v = settings().value(key, name);
    bool ok = false;
    const int n = v.toInt(&ok);
    // Another integer such as 0 or 2 means off; the fallback is for a missing value or one that is
    // no integer.
    return v.isValid() && ok ? n == 1 : fallback;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The range also bounds setValue, so a stored value outside it is shown, and later saved, as the
// nearest limit: 3 in a box from 5 to 60000 becomes 5.
QSpinBox* spin(QWidget* parent, const char* name, int min, int max, const char* suffix)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setSuffix(QString::fromUtf8(suffix));
    return s;
}
} // namespace

QString DefaultPagesKey() { return QStringLiteral("\\Software\\Karvo\\DefaultPage\\"); }

TFOptionForm::TFOptionForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("FOptionForm"));
    setCaption(QStringLiteral("系统设置"));
    LabelCaption()->setText(QStringLiteral("系统设置"));
    resize(560, 380);
    PageControl = new QTabWidget(ClientArea());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(PageControl);

    // The pages are built here without tabs; ConfigurePages adds or removes the tabs at each show.
    SysPanel = new QWidget;
    SysPanel->setObjectName(QStringLiteral("SysPanel"));
    auto* sys = new QFormLayout(SysPanel);
    FontSize = new TFontSizeChoice(SysPanel);
    font9 = FontSize->font9;
    font10 = FontSize->font10;
    font11 = FontSize->font11;
    sys->addRow(QStringLiteral("系统字体大小："), FontSize);
    MenuLevel = spin(SysPanel, "MenuLevel", 0, 5000, " 级");
    sys->addRow(QStringLiteral("菜单初始展开级数："), MenuLevel);
    Time_limit = spin(SysPanel, "Time_limit", 0, 5000, " 分");
    sys->addRow(QStringLiteral("系统锁定时间："), Time_limit);
    CheckBoxStartUp = check(SysPanel, "CheckBoxStartUp", "随系统启动");
    CheckBoxStartUp->hide();
    sys->addRow(CheckBoxStartUp);
    // The pages opened at start: kept, not offered here.
    auto* pages = new QWidget(SysPanel);
    pages->setObjectName(QStringLiteral("PanelDefaultPage"));
    auto* pageRow = new QHBoxLayout(pages);
    pageRow->addWidget(new QLabel(QStringLiteral("默认打开界面："), pages));
    WorkAffair = check(pages, "WorkAffair", "工作事务");
    DyOperate = check(pages, "DyOperate", "审批");
    Information = check(pages, "Information", "信息");
    Documents = check(pages, "Documents", "文档");
    Note = check(pages, "Note", "短信");
    for (QCheckBox* box : {WorkAffair, DyOperate, Information, Documents, Note}) pageRow->addWidget(box);
    pages->hide();
    sys->addRow(pages);

    OperaPanel = new QWidget;
    OperaPanel->setObjectName(QStringLiteral("OperaPanel"));
    auto* opera = new QVBoxLayout(OperaPanel);
    opera->addWidget(new QLabel(QStringLiteral("库存库量提示设置: "), OperaPanel));
    IfMesBox = check(OperaPanel, "IfMesBox", "提示库存存量");
    PrdMesBox = check(OperaPanel, "PrdMesBox", "录入商品提示");
    NumMesBox = check(OperaPanel, "NumMesBox", "录入数量提示");
    for (QCheckBox* box : {IfMesBox, PrdMesBox, NumMesBox}) opera->addWidget(box);
    opera->addStretch(1);
    // toggled also fires when code changes a box, so filling the form reaches these handlers too;
    // m_filling tells the two cases apart.
    connect(IfMesBox, &QCheckBox::toggled, this, [this] { stockSwitchChanged(); });
    connect(PrdMesBox, &QCheckBox::toggled, this, [this] { stockSubOptionChanged(PrdMesBox); });
    connect(NumMesBox, &QCheckBox::toggled, this, [this] { stockSubOptionChanged(NumMesBox); });

    SmsPanel = new QWidget;
    SmsPanel->setObjectName(QStringLiteral("SmsPanel"));
    auto* sms = new QFormLayout(SmsPanel);
    Refresh = spin(SmsPanel, "Refresh", 1, 30, " 分");
    // Hidden and without a row, yet still loaded and written back, so its range of 1 to 30 applies
    // to the stored value.
    Refresh->hide();
    TimeRefurbish = spin(SmsPanel, "TimeRefurbish", 5, 60000, " 秒");
    TimeRefurbish->setSingleStep(5);
    sms->addRow(QStringLiteral("系统刷新时间："), TimeRefurbish);
    sms->addRow(new QLabel(QStringLiteral("转发设置："), SmsPanel));
    // A row's "是" and "否" exclude each other; "否" leaves its hint box off.
    const auto forwardRow = [&](const char* question, QCheckBox*& yes, const char* yesName, QCheckBox*& no, const char* noName,
                                QCheckBox*& hint, const char* hintName) {
        auto* row = new QWidget(SmsPanel);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        yes = check(row, yesName, "是");
        no = check(row, noName, "否");
        hint = check(row, hintName, "只发送提示短信");
        // A button group is exclusive by default, which makes the two check boxes act like radio
        // buttons: checking one unchecks the other, and a click cannot clear the checked one.
        auto* group = new QButtonGroup(row);
        group->addButton(yes);
        group->addButton(no);
        for (QCheckBox* box : {yes, no, hint}) line->addWidget(box);
        line->addStretch(1);
        // The connection outlives this call, so the lambda holds a copy of the pointer.
        QCheckBox* hintBox = hint;
        // Disabling the hint box does not clear its mark, and saveForwardingOptions stores the
        // mark as it stands.
        connect(yes, &QCheckBox::toggled, hint, [hintBox](bool on) { hintBox->setEnabled(on); });
        hint->setEnabled(false);
        sms->addRow(QString::fromUtf8(question), row);
    };
    forwardRow("在线是否需要发送短信？ ", YonSendBox, "YonSendBox", NonSendBox, "NonSendBox", OnlineInfor, "OnlineInfor");
    forwardRow("离线是否需要发送短信？ ", YoffSendBox, "YoffSendBox", NoffSendBox, "NoffSendBox", OutLineinfor, "OutLineinfor");

    SoundPanel = new TSoundOptionPanel;

    PanComm = new QWidget;
    PanComm->setObjectName(QStringLiteral("PanComm"));
    PanComm->setMinimumSize(520, 240);

    m_buttons = TSettingsButtons::AddTo(*this);
    BitBExists = m_buttons.BitBExists;
    BitCancel = m_buttons.BitCancel;
    btnOK = m_buttons.btnOK;
    BtnSetComm = m_buttons.BtnSetComm;
    connect(BtnSetComm, &QPushButton::clicked, this, [this] { BtnSetCommClick(); });
    connect(BitCancel, &QPushButton::clicked, this, [this] { BitCancelClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BitBExists, &QPushButton::clicked, this, [this] { BitBExistsClick(); });
    // The dialog starts in the viewing state, which needs the panels and buttons created above.
    setEditState(false);
}

// A missing or non-numeric value gives level 0.
int TFOptionForm::GetMenuLevel()
{
    bool ok = false;
    const int level = settings().value(MenuLevelKey, u"MenuLevel").toInt(&ok);
    return ok ? level : 0;
}

// Repeated calls with the same wish change nothing. removeTab does not delete the page, so it can
// come back later with its controls intact; it is then appended at the end, behind the tabs
// already there.
void TFOptionForm::showPage(QWidget* page, const QString& caption, bool shown)
{
    const int at = PageControl->indexOf(page);
    if (shown && at < 0) PageControl->addTab(page, caption);
    if (!shown && at >= 0) PageControl->removeTab(at);
}

void TFOptionForm::ConfigurePages()
{
    TvqDM* dm = DataModule();
    QString product = dm ? dm->ProductNoList : QString();
    if (product.size() >= 2) product = product.mid(1, product.size() - 2);
    // The first and last characters were cut above, and the dots added here let a code match at
    // either end: a quoted 'B.D' becomes .B.D., which contains both .B. and .D., while .AB. does
    // not count as B.
    const QString codes = u'.' + product.trimmed() + u'.';
    showPage(SysPanel, QStringLiteral("系统选项"), true);
    // The quotes belong to the search text, so a longer number such as '15110' does not match.
    const bool business = codes.contains(u".B.") && dm && dm->EnabledObjects.contains(u"'1511'");
    showPage(OperaPanel, QStringLiteral("业务选项"), business);
    bool smsShown = false;
    if (codes.contains(u".D.")) {
        // Upper case and the added commas make this a whole-word test regardless of case:
        // "mail,Info" becomes ",MAIL,INFO," and matches. A blank beside the word would prevent
        // that.
        const QString cfg = u',' + GetSysCfgText(QStringLiteral("OA_SHOWSYSTEM")).toUpper() + u',';
        smsShown = cfg.contains(u",INFO,");
    }
    showPage(SmsPanel, QStringLiteral("短信选项"), smsShown);
    const bool office = codes.contains(u".D.");
    showPage(SoundPanel, QStringLiteral("声音提醒设置"), office);
    CheckBoxStartUp->setVisible(office);
    showPage(PanComm, QStringLiteral("设置常用菜单"), GetSysSwitchValue(QStringLiteral("CommMenu")).trimmed() == u"1");
}

void TFOptionForm::FormShow()
{
    TvqDialog::FormShow();
    m_filling = true;
    ConfigurePages();
    bool ok = false;
    const double minutes = settings().value(TimeOptionsKey, u"ProtectTime").toDouble(&ok);
    // Missing or unreadable gives 0, and a fraction of a minute is cut.
    Time_limit->setValue(ok ? int(minutes) : 0);
    Refresh->setValue(refreshValue(QStringLiteral("Refresh")));
    TimeRefurbish->setValue(refreshValue(QStringLiteral("MessageRefresh")));
    MenuLevel->setValue(GetMenuLevel());
    IfMesBox->setChecked(switchValue(StockKey, QStringLiteral("IfMesbox"), true));
    PrdMesBox->setChecked(switchValue(StockKey, QStringLiteral("PrdMesBox"), true));
    NumMesBox->setChecked(switchValue(StockKey, QStringLiteral("NumMesBox"), true));
    // Needed besides the signal: toggled does not fire when the stored value equals the box's
    // present state, and the caption and the enabling of the sub-options must be right in that
    // case too.
    stockSwitchChanged();
    const std::pair<QCheckBox*, const char*> pages[] = {
        {WorkAffair, "WorkAffair"}, {DyOperate, "DyOperate"}, {Information, "Information"}, {Documents, "Documents"}, {Note, "Note"}};
    // A page with no stored value leaves its box as it is.
    for (const auto& [box, name] : pages)
        if (settings().contains(PagesKey, QString::fromLatin1(name)))
            box->setChecked(switchValue(PagesKey, QString::fromLatin1(name), box->isChecked()));
    FontSize->Load();
    // The mark shows whether the autostart file exists; no setting is kept for it. isHidden()
    // tells whether the option is offered, whereas isVisible() would also be false while another
    // tab is in front.
    if (!CheckBoxStartUp->isHidden()) CheckBoxStartUp->setChecked(QFileInfo::exists(AutoStartFile()));
    if (PageControl->indexOf(SmsPanel) >= 0) loadForwardingOptions();
    if (PageControl->indexOf(SoundPanel) >= 0 && DataModule()) {
        try {
            SoundPanel->Load(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
        } catch (const std::exception&) {
            // No sound row can be read: none is chosen.
        }
    }
    DrawCommonMenuLabels();
    // Reset at each show, so a true value afterwards means the common menu was changed during this
    // showing.
    CommonMenusChanged = false;
    m_filling = false;
    setEditState(false);
}

void TFOptionForm::loadForwardingOptions()
{
    if (!DataModule()) return;
    if (!m_mesOnLine) {
        // Created once and reused at later shows; the dialog is its parent and deletes it.
        // saveForwardingOptions works on the same object.
        m_mesOnLine = new TMesOnLine(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo, this);
        try {
            m_mesOnLine->Start();
        } catch (const std::exception&) {
            // Not registered: the marks stay off.
        }
    }
    // A transmit mark other than 1 selects "否" and disables the hint box.
    const auto show = [](int transmit, int send, QCheckBox* yes, QCheckBox* no, QCheckBox* hint) {
        (transmit == 1 ? yes : no)->setChecked(true);
        hint->setChecked(send == 1);
        hint->setEnabled(transmit == 1);
    };
    show(m_mesOnLine->OnlineTransmitMark, m_mesOnLine->OnlineSendMark, YonSendBox, NonSendBox, OnlineInfor);
    show(m_mesOnLine->OfflineTransmitMark, m_mesOnLine->OfflineSendMark, YoffSendBox, NoffSendBox, OutLineinfor);
}

void TFOptionForm::saveForwardingOptions()
{
    // Without a registration the page shows marks that were not read for this operator, so they
    // are not stored.
    if (!m_mesOnLine || !m_mesOnLine->Registered()) return;
    const QString mark = m_mesOnLine->ApplicationMark;
    // The first failing call ends the block, so the marks after it stay unsent.
    try {
        m_mesOnLine->SetOnlineTransmitMark(mark, YonSendBox->isChecked() ? 1 : 0);
        m_mesOnLine->SetOnlineSendMark(mark, OnlineInfor->isChecked() ? 1 : 0);
        m_mesOnLine->SetOfflineTransmitMark(mark, YoffSendBox->isChecked() ? 1 : 0);
        m_mesOnLine->SetOfflineSendMark(mark, OutLineinfor->isChecked() ? 1 : 0);
    } catch (const std::exception&) {
        // The forwarding is the messaging's; the other options are saved all the same.
    }
}

void TFOptionForm::stockSwitchChanged()
{
    const bool on = IfMesBox->isChecked();
    IfMesBox->setText(on ? QStringLiteral("提示库存存量") : QStringLiteral("不提示库存存量"));
    // While the form is being filled the sub-options keep their own stored values and are just
    // enabled or disabled. On a click they take over the state of the main switch.
    if (m_filling) {
        PrdMesBox->setEnabled(on);
        NumMesBox->setEnabled(on);
        return;
    }
    const QSignalBlocker quietPrd(PrdMesBox), quietNum(NumMesBox);
    PrdMesBox->setEnabled(on);
    NumMesBox->setEnabled(on);
    PrdMesBox->setChecked(on);
    NumMesBox->setChecked(on);
}

void TFOptionForm::stockSubOptionChanged(QCheckBox* changed)
{
    if (m_filling || !IfMesBox->isChecked() || changed->isChecked()) return;
    // One of the two stays on while the stock messages are.
    QCheckBox* other = changed == PrdMesBox ? NumMesBox : PrdMesBox;
    // Unchecking PrdMesBox while NumMesBox is off turns NumMesBox on. That fires this handler
    // again for NumMesBox, which returns at once because the box is checked.
    if (!other->isChecked()) other->setChecked(true);
}

// The tab bar is locked while editing, so the page being edited stays in front until editing ends.
// PanComm is not switched, as it holds nothing to edit in place.
void TFOptionForm::setEditState(bool editing)
{
    m_editing = editing;
    m_buttons.ShowEditing(editing);
    SysPanel->setEnabled(editing);
    OperaPanel->setEnabled(editing);
    SmsPanel->setEnabled(editing);
    SoundPanel->setEnabled(editing);
    PageControl->tabBar()->setEnabled(!editing);
}

// One button with two roles: on the option pages it starts editing, on the common menu page it
// opens the menu dialog.
void TFOptionForm::BtnSetCommClick()
{
    if (PageControl->currentWidget() != PanComm) {
        setEditState(true);
        return;
    }
    TCommMenuDlg dialog;
    dialog.setDataModule(DataModule());
    // Prepare reads through the dialog's data module, so that must be set first. ReportMode keeps
    // its default false, which selects the common menu.
    dialog.Prepare(DataModule()->LoginInfo.LoginID, MainForm->MenuData());
    if (dialog.ShowModal() != mrOk) return;
    CommonMenusChanged = true;
    // The reload has to precede the drawing, since the labels are made from the main window's menu
    // data.
    MainForm->ReloadCommonMenu();
    DrawCommonMenuLabels();
}

// The entered values stay in the controls; the stored ones are read again at the next FormShow.
void TFOptionForm::BitCancelClick() { setEditState(false); }

// Desktops following the XDG autostart convention run the entries of this folder at login.
QString TFOptionForm::AutoStartFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/TarnoAutoStart.desktop"));
}

void TFOptionForm::btnOKClick()
{
    // Editing ends before the checks, so a return after a message leaves the dialog in the viewing
    // state.
    setEditState(false);
    const bool sound = PageControl->indexOf(SoundPanel) >= 0;
    if (sound) {
        // The sound page is checked and saved ahead of the settings, so a problem there returns
        // before a setting is touched.
        if (const QString why = SoundPanel->Check(); !why.isEmpty()) {
            MessageBox(this, why, QStringLiteral("声音提醒设置"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    if (sound && DataModule()) {
        try {
            SoundPanel->Save(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
        } catch (const std::exception& e) {
            MessageBox(this, QStringLiteral("保存声音提醒设置失败：\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"),
                       MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    Settings& s = settings();
    s.setValue(TimeOptionsKey, u"ProtectTime", Time_limit->value());
    s.setValue(TimeOptionsKey, u"Refresh", Refresh->value());
    if (MainForm) MainForm->LoadTimeOptions();
    s.setValue(TimeOptionsKey, u"MessageRefresh", TimeRefurbish->value());
    s.setValue(MenuLevelKey, u"MenuLevel", MenuLevel->value());
    // Without the tab the operator could not see these boxes, so the stored values are left
    // untouched.
    if (PageControl->indexOf(OperaPanel) >= 0) {
        s.setValue(StockKey, u"IfMesbox", IfMesBox->isChecked() ? 1 : 0);
        s.setValue(StockKey, u"PrdMesBox", PrdMesBox->isChecked() ? 1 : 0);
        s.setValue(StockKey, u"NumMesBox", NumMesBox->isChecked() ? 1 : 0);
    }
    if (PageControl->indexOf(SmsPanel) >= 0) saveForwardingOptions();
    const std::pair<QCheckBox*, const char*> pages[] = {
        {WorkAffair, "WorkAffair"}, {DyOperate, "DyOperate"}, {Information, "Information"}, {Documents, "Documents"}, {Note, "Note"}};
    // The hidden page boxes are written back as well, so after the first save a value exists for
    // each of them.
    for (const auto& [box, name] : pages) s.setValue(PagesKey, QString::fromLatin1(name), box->isChecked() ? 1 : 0);
    const int size = FontSize->Save();
    try {
        // Sound rows and forwarding marks are stored by now and are not taken back when this
        // fails.
        s.commit();
    } catch (const Exception& e) {
        // Not saved: the dialog stays open.
        MessageBox(this, QStringLiteral("操作注册表失败：\r\n") + e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The new font size reaches the running program only after the commit has succeeded.
    if (DataModule()) DataModule()->FontSize = size;
    if (!CheckBoxStartUp->isHidden()) setAutoStart(CheckBoxStartUp->isChecked());
    setModalResult(mrOk);
}

void TFOptionForm::setAutoStart(bool on)
{
    // Errors are passed over: the option is the desktop's, not the account set's.
    const QString file = AutoStartFile();
    if (!on) {
        QFile::remove(file);
        return;
    }
    // The autostart folder may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile entry(file);
    if (!entry.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const QString program = QCoreApplication::applicationFilePath();
    // The quotes around the path keep a program folder with blanks in its name one argument.
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Orvia\nExec=\"%1\" -s\n").arg(program).toUtf8());
}

// Leaves without saving. The stored font size is put back into the data module; a missing or
// non-numeric one changes nothing there.
void TFOptionForm::BitBExistsClick()
{
    setEditState(false);
    bool ok = false;
    const int size = settings().stringValue(FontKey, u"FontSize").trimmed().toInt(&ok);
    if (ok && DataModule()) DataModule()->FontSize = size;
    setModalResult(mrCancel);
}

QList<QLabel*> TFOptionForm::CommonMenuLabels() const
{
    QList<QLabel*> out;
    // An untagged label has no such property, which converts to 0 and so does not match.
    for (QLabel* l : PanComm->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->property("Tag").toInt() == CommonMenuLabelTag) out << l;
    return out;
}

void TFOptionForm::DrawCommonMenuLabels()
{
    // The old labels go first, even when there is no main window to draw new ones from. The list
    // is a copy, so deleting the children does not disturb the loop.
    qDeleteAll(CommonMenuLabels());
    if (!MainForm) return;
    int i = 0;
    const TMenuData& menu = MainForm->MenuData();
    for (const TMenuNode& n : menu.CommonMenu) {
        // Skipped entries do not advance i, so they leave no gap in the grid.
        if (!menu.IsUsable(n.ObjectNo())) continue;
        auto* label = new QLabel(n.NodeName, PanComm);
        label->setProperty("Tag", CommonMenuLabelTag);
        // Four labels to a row: i = 5 is column 1 of row 1, at x = 17 + 123 = 140 and y = 50 + 38
        // = 88.
        label->setGeometry(17 + (i % 4) * 123, 50 + (i / 4) * 38, 115, 18);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        ++i;
    }
}

} // namespace orvia
