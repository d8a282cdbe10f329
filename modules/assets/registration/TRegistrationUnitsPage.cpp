/*
 * Builds the page listing the single units behind the registration list's current asset row, with
 * a check column and buttons for photos and equipment configuration. Scrolling or opening the
 * form's result detail calls Load, which queries the units again; the AfterOpen handler then sets
 * up the columns and buttons for the new result. The photo and card windows work on the current
 * unit, while the configuration dialog takes the ticked ones and is followed by a reload.
 */
#include "modules/assets/registration/TRegistrationUnitsPage.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/assets/common/UnitWindows.h"
#include "modules/assets/equipment/TTCD003_1KForm.h"
#include "modules/assets/registration/TTCD003FrmEx.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

// Field and caption pairs, in the order the grid shows them after the check column.
const char* const ShownColumns[][2] = {{"BankrollSn", "序号"},           {"SysNo", "系统号"},        {"EquipmentNo", "设备编号"},
                                       {"UsedStateStr", "使用状态"},    {"EquipmentCfgMessage", "配置信息"}};

// A closed data set, a missing field and a null value all give an empty string, so callers need no
// checks of their own.
QString text(const TDataSet& rows, const char* name)
{
    const TField* f = rows.Active() ? rows.FindField(QLatin1String(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TRegistrationUnitsPage::TRegistrationUnitsPage(TTCD003FrmEx& form) : m_form(form)
{
    QTabWidget* pages = form.PageControl1();
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabUnits"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    PhotosButton = new QPushButton(QStringLiteral("相片维护"), page);
    PhotosButton->setObjectName(QStringLiteral("btnSetPhoto"));
    buttons->addWidget(PhotosButton);
    buttons->addSpacing(20);
    EquipmentInfoButton = new QPushButton(QStringLiteral("设置设备配置"), page);
    EquipmentInfoButton->setObjectName(QStringLiteral("btnListNumInput"));
    buttons->addWidget(EquipmentInfoButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    Grid = new TDBGrid(page);
    Grid->setObjectName(QStringLiteral("GridUnits"));
    Grid->SetReadOnly(true);
    column->addWidget(Grid, 1);
    if (pages) pages->addTab(page, QStringLiteral("资产详细信息"));
    m_marks = std::make_unique<TResultMarks>(&form, Grid, Units, QStringLiteral("MARK"), QStringLiteral("SysNo"));
    m_marks->CreateMarkField();
    Grid->SetDataSet(&Units);
    // Load closes and reopens Units for each asset row, so the column setup is repeated here on
    // every open and not done once in the constructor.
    Units.AfterOpen.add([this](TDataSet& rows) {
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(rows.Fields(i).FieldName() == m_marks->MarkField());
        // Index 0 is left to the check column, so BankrollSn takes 1 and SysNo 2. A field the
        // result lacks is skipped without leaving a gap.
        int at = 1;
        for (const auto& [name, caption] : ShownColumns)
            if (TField* f = rows.FindField(QLatin1String(name))) {
                f->SetVisible(true);
                f->SetDisplayLabel(QString::fromUtf8(caption));
                f->SetIndex(at++);
            }
        m_marks->Attach();
        // An asset row without units leaves both buttons disabled.
        PhotosButton->setEnabled(!rows.IsEmpty());
        EquipmentInfoButton->setEnabled(!rows.IsEmpty());
    });
    QObject::connect(PhotosButton, &QPushButton::clicked, page, [this] { OpenPhotos(); });
    QObject::connect(EquipmentInfoButton, &QPushButton::clicked, page, [this] { SetEquipmentInfo(); });
    QObject::connect(Grid, &QAbstractItemView::doubleClicked, page, [this] { OpenCard(); });
    // Connections, not handlers: the form's datasets outlive this page.
    m_scroll = form.dataSetResultDetail.AfterScroll.connect([this](TDataSet&) { Load(); });
    m_opened = form.dataSetResultDetail.AfterOpen.connect([this](TDataSet&) { Load(); });
}

TRegistrationUnitsPage::~TRegistrationUnitsPage() = default;

// Fetches the units by bill number and row mark together, since one bill can hold several asset
// rows. Without a data module it returns before touching what is shown.
void TRegistrationUnitsPage::Load()
{
    TvqDM* dm = m_form.DataModule();
    TDataSet& row = m_form.dataSetResultDetail;
    if (!dm) return;
    Units.Close();
    Units.SetConnection(&dm->DBConn);
    Units.SetCommandText(QStringLiteral("SELECT * FROM VCD009 WHERE BankrollBlNo = :BlNo AND BankrollRowMark = :Mark ORDER BY BankrollSn"));
    // With no current asset row both parameters are null, which match nothing: the grid empties
    // but keeps its columns.
    const bool any = row.Active() && !row.IsEmpty();
    Units.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(any ? Variant(text(row, "BlNo")) : Variant::null());
    Units.Parameters().ParamByName(QStringLiteral("Mark")).SetValue(any ? row.FieldByName(QStringLiteral("RowMark")).Value() : Variant::null());
    Units.Open();
}

// Ticks take precedence over the cursor: with 11 and 12 ticked and the cursor on 15, the result is
// 11 and 12. With no ticks it is 15 alone, and an empty list when there is no current unit.
QStringList TRegistrationUnitsPage::ChosenSysNos() const
{
    if (m_marks->Ticked() > 0) return m_marks->Keys();
    const QString current = text(Units, "SysNo");
    return current.isEmpty() ? QStringList() : QStringList{current};
}

// Works on the current unit whatever is ticked. An exception from the window is reported through
// the form instead of leaving the click handler.
void TRegistrationUnitsPage::OpenPhotos()
{
    if (!Units.Active() || Units.IsEmpty()) return;
    try {
        ShowUnitPhotos(m_form, m_photos, text(Units, "SysNo"), text(Units, "EquipmentName"), RunPhotos);
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
}

void TRegistrationUnitsPage::OpenCard()
{
    if (!Units.Active() || Units.IsEmpty()) return;
    try {
        ShowUnitCard(m_form, text(Units, "SysNo"), RunCard);
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
}

// Sets equipment numbers and configuration for the chosen units. The class is checked on the asset
// row, not on each unit, because all units listed belong to that row.
void TRegistrationUnitsPage::SetEquipmentInfo()
{
    TDataSet& row = m_form.dataSetResultDetail;
    if (!Units.Active() || Units.IsEmpty() || !row.Active() || row.IsEmpty()) return;
    const TField* equipment = row.FindField(QStringLiteral("EquipmentMark"));
    // A missing EquipmentMark field counts as not being equipment, so the user gets the message
    // and no dialog opens.
    if (!equipment || !equipment->AsBoolean()) {
        messageBox(&m_form, QStringLiteral("资产\"%1\"不是设备类资产,不能设置信息!").arg(text(row, "EquipmentName")), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog is created on first use and then kept, with the form as its parent. As it still
    // holds the previous call's values, every input below is set again before Load.
    if (!m_equipmentInfo) m_equipmentInfo = new TTCD003_1KForm(&m_form);
    TTCD003_1KForm& dialog = *m_equipmentInfo;
    dialog.setDataModule(m_form.DataModule());
    dialog.RegBlNo = text(row, "BlNo");
    dialog.RegRowMark = row.FieldByName(QStringLiteral("RowMark")).AsInteger();
    dialog.RegEquipmentNo = text(row, "BankrollNo");
    dialog.RegEquipmentName = text(row, "EquipmentName");
    dialog.SysNoList = ChosenSysNos();
    try {
        dialog.Load();
        const int answer = RunEquipmentInfo ? RunEquipmentInfo(dialog) : dialog.ShowModal();
        // Any answer but OK returns before saving, and the grid is left as it was.
        if (answer != mrOk) return;
        // Saving stays inside the try block, so a failure shows its message and returns without
        // the reload below.
        SaveEquipmentPieceInfo(dialog.Pieces);
    } catch (const std::exception& e) {
        messageBox(&m_form, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    // The grid shows what was read earlier, so the units are queried again to bring in the saved
    // numbers and configuration.
    Load();
}

} // namespace orvia::modules::assets
