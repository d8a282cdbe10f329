/*
 * Lays out a read-only panel from a table of field and label pairs and fills it for one system
 * number, with the unit's photos underneath. The constructor makes one box per pair and keeps it
 * in m_edits under its field name; LoadCard writes through that map and Shown reads from it.
 * LoadCard first takes the texts from the row of the card statement, then, when figures are asked
 * for, replaces three amounts with those of a stored procedure. The data module has to be set
 * before LoadCard, which otherwise only clears the boxes.
 */
#include "modules/assets/ledger/TTCD003_CardForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/photos/TPhotoPrinting.h"
#include "modules/assets/photos/TTCD021Form.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

// In the panel's order, two to a line; the three figures come from the unit's figures.
const std::vector<TTCD003_CardForm::CardLine> Lines = {{"SysNo", "系统号:"},           {"EquipmentName", "资产名称:"}, {"BankrollTypeName", "类别:"},
                              {"Type", "型号:"},              {"EquipmentComNm", "公司:"},   {"RegisterDt", "登记日期:"},
                              {"UsedMonth", "购置日期:"},      {"UsedYear", "使用年限:"},     {"PrimalValue", "原值:"},
                              {"RemainderRate", "残值率:"},    {"DepreciMeans", "折旧方法:"}, {"AddupDepreciSum", "累计折旧:"},
                              {"ClearValue", "净值:"},         {"UsedDept", "使用部门:"},     {"UsedEmpNm", "使用人:"},
                              {"UsedDt", "使用日期:"},         {"EquipmentCfgMessage", "配置信息:"}, {"Memo", "备注:"}};
// A card built with figures on needs a line for each of these names, because LoadCard uses the box
// found under the name without checking it.
const QStringList Figures{QStringLiteral("PrimalValue"), QStringLiteral("AddupDepreciSum"), QStringLiteral("ClearValue")};

} // namespace

TTCD003_CardForm::TTCD003_CardForm(QWidget* parent)
    : TTCD003_CardForm(parent, QStringLiteral("资产卡片"), Lines, QStringLiteral("SELECT * FROM VCD003_Card WHERE SysNo = :SysNo"), true)
{
    setObjectName(QStringLiteral("TCD003_CardForm"));
}

TTCD003_CardForm::TTCD003_CardForm(QWidget* parent, const QString& caption, const std::vector<CardLine>& lines, const QString& select,
                                   bool figures)
    : TvqDialog(parent), m_select(select), m_figures(figures)
{
    setWindowTitle(caption);
    resize(760, 600);
    auto* box = new QVBoxLayout(ClientArea());
    PanInfo = new QWidget(ClientArea());
    PanInfo->setObjectName(QStringLiteral("PanInfo"));
    auto* grid = new QGridLayout(PanInfo);
    int i = 0;
    for (const CardLine& l : lines) {
        auto* edit = new QLineEdit(PanInfo);
        edit->setObjectName(QString::fromLatin1(l.field));
        edit->setReadOnly(true);
        // Each pair takes two grid columns: i = 5 gives row 2, with the label in column 2 and its
        // box in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(l.label), PanInfo), i / 2, (i % 2) * 2);
        grid->addWidget(edit, i / 2, (i % 2) * 2 + 1);
        m_edits[QString::fromLatin1(l.field)] = edit;
        ++i;
    }
    box->addWidget(PanInfo);
    PanPhoto = new QWidget(ClientArea());
    PanPhoto->setObjectName(QStringLiteral("PanPhoto"));
    PanPhoto->setMinimumHeight(180);
    box->addWidget(PanPhoto, 1);
    btnCancel()->setText(QStringLiteral("关闭"));
}

void TTCD003_CardForm::LoadCard(const QString& sysNo)
{
    m_sysNo = sysNo.trimmed();
    // Cleared ahead of the early returns, so a number without a row doesn't keep showing the
    // previous unit's values.
    for (auto& [name, edit] : m_edits) edit->clear();
    if (!DataModule()) return;
    // Needs m_sysNo already set, and comes before the empty check, so the photo panel follows the
    // number even when no card row is found.
    EmbedPhotos();
    DataSetCard.Close();
    DataSetCard.SetConnection(&DataModule()->DBConn);
    DataSetCard.SetCommandText(m_select);
    DataSetCard.Parameters().ParamByName(QStringLiteral("SysNo")).SetValue(m_sysNo);
    DataSetCard.Open();
    if (DataSetCard.IsEmpty()) return;
    for (auto& [name, edit] : m_edits)
        if (const TField* f = DataSetCard.FindField(name)) edit->setText(f->DisplayText());
    if (!m_figures) return;
    TADOStoredProc figures;
    figures.SetConnection(&DataModule()->DBConn);
    figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
    figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(m_sysNo);
    figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant::null());
    figures.Open();
    if (figures.IsEmpty()) return;
    // Overwrites what the card row put in these boxes; if the procedure gave no row, the card
    // row's texts stay. An amount of 12345.5 shows as 12,345.50.
    for (const QString& name : Figures)
        m_edits[name]->setText(formatFloat(QStringLiteral("#,##0.00"), figures.FieldByName(name).AsCurrency().toDouble()));
}

void TTCD003_CardForm::EmbedPhotos()
{
    // The photo form is built once and kept; later cards only hand it the new number.
    if (!m_photos) {
        m_photos = new TTCD021Form(PanPhoto);
        auto* fill = new QVBoxLayout(PanPhoto);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_photos);
        m_photos->SetGrid(1, 4);
        m_photos->SetEmbedded(true);
    }
    m_photos->setDataModule(DataModule());
    // m_printCode is read here and not during construction, so a derived class can still set it in
    // its own constructor.
    m_photos->Printing().SetUp(&DataSetCard, PanInfo, m_printCode, windowTitle());
    m_photos->SetSysNo(m_sysNo);
    m_photos->show();
}

QString TTCD003_CardForm::Shown(const QString& field) const
{
    // An unknown field gives an empty string, the same as an empty box.
    const auto it = m_edits.find(field);
    return it == m_edits.end() ? QString() : it->second->text();
}

} // namespace orvia::modules::assets
