#include "modules/ledger/openings/TTCC003Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/ledger/openings/TTCC003_1Frm.h"
#include "modules/ledger/openings/TTCC003_ProjInputFrom.h"
#include "modules/ledger/openings/TTCC003_WLQCForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

TTCC003Form::TTCC003Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TCC003Form"));
    setCaption(QStringLiteral("期初余额"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("编制单位:"), this));
    Company = new TvqLookUpComboBox2(this);
    Company->setObjectName(QStringLiteral("ComNo"));
    Company->setDispatchCode(QStringLiteral("TAF022"));
    top->addWidget(Company, 1);
    PeriodLabel = new QLabel(this);
    PeriodLabel->setObjectName(QStringLiteral("PeriodLabel"));
    top->addWidget(PeriodLabel);
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* balance = new QPushButton(QStringLiteral("试算平衡"), this);
    balance->setObjectName(QStringLiteral("btnTrialBalance"));
    auto* parties = new QPushButton(QStringLiteral("往来期初录入"), this);
    parties->setObjectName(QStringLiteral("btnWLQC"));
    top->addWidget(save);
    top->addWidget(balance);
    top->addWidget(parties);
    auto* projects = new QPushButton(QStringLiteral("项目期初录入"), this);
    projects->setObjectName(QStringLiteral("btnProjQC"));
    top->addWidget(projects);
    connect(projects, &QPushButton::clicked, this, [this] { EnterProjectOpenings(); });
    auto* foreign = new QPushButton(QStringLiteral("外币期初录入"), this);
    foreign->setObjectName(QStringLiteral("btnWBQC"));
    top->addWidget(foreign);
    connect(foreign, &QPushButton::clicked, this, [this] { EnterForeignOpening(); });
    auto* import = new QPushButton(QStringLiteral("导入"), this);
    import->setObjectName(QStringLiteral("btnImport"));
    top->addWidget(import);
    auto* format = new QPushButton(QStringLiteral("导出数据格式"), this);
    format->setObjectName(QStringLiteral("btnExportFormat"));
    top->addWidget(format);
    auto* exportAll = new QPushButton(QStringLiteral("导出"), this);
    exportAll->setObjectName(QStringLiteral("btnExport"));
    top->addWidget(exportAll);
    layout->addLayout(top);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("gridResult"));
    layout->addWidget(Grid, 1);
    BalanceLabel = new QLabel(this);
    BalanceLabel->setObjectName(QStringLiteral("BalanceLabel"));
    layout->addWidget(BalanceLabel);
    connect(save, &QPushButton::clicked, this, [this] { SaveOpenings(); });
    connect(balance, &QPushButton::clicked, this, [this] { ShowTrialBalance(); });
    connect(parties, &QPushButton::clicked, this, [this] { EnterPartyOpenings(); });
    connect(import, &QPushButton::clicked, this, [this] { ImportOpenings(); });
    connect(format, &QPushButton::clicked, this, [this] { ExportImportFormat(); });
    connect(exportAll, &QPushButton::clicked, this, [this] { ExportOpenings(); });
    connect(Company, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadCompany(Company->Value()); });
    Initialize();
}

TTCC003Form::~TTCC003Form()
{
    m_links.clear();
    m_afterPost = {};
}

void TTCC003Form::FormShow()
{
    TvqRootForm::FormShow();
    if (!m_rule && DataModule()) m_rule = std::make_unique<TTCC003Rule>(DataModule()->DBConn);
}

void TTCC003Form::LoadCompany(const QString& comNo)
{
    if (!DataModule()) return;
    if (!m_rule) m_rule = std::make_unique<TTCC003Rule>(DataModule()->DBConn);
    m_links.clear();
    m_afterPost = {};
    m_rule->Load(comNo, Rows);
    const OpeningPeriod period = m_rule->PeriodOf(comNo);
    PeriodLabel->setText(period.Known() ? QStringLiteral("期初期间：%1年%2月").arg(period.Year).arg(period.Month)
                                        : QStringLiteral("该公司没有总账启用日期"));
    Grid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> shown[] = {{"SubjectCode", "科目编码"}, {"SubjectName", "科目名称"}, {"Direction", "方向"},
                                                         {"StartBalance", "年初余额"}, {"CPDebitpSum", "累计借方"}, {"CPLendpSum", "累计贷方"},
                                                         {"EndBalance", "期初余额"}};
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName() == QLatin1String(field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
                c.SetReadOnly(QByteArray(field) != "EndBalance" && QByteArray(field) != "CPDebitpSum" && QByteArray(field) != "CPLendpSum");
            }
    }
    linkRows();
}

void TTCC003Form::linkRows()
{
    // The figures of the subjects kept per party, as their parties gave them.
    m_partyFigures.clear();
    TDataSet clone;
    clone.Clone(Rows);
    for (clone.First(); !clone.Eof(); clone.Next())
        if (clone.FieldByName(QStringLiteral("Parties")).AsBoolean())
            for (const char* field : {"EndBalance", "CPDebitpSum", "CPLendpSum"})
                m_partyFigures.insert(clone.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed() + u'|' + QLatin1String(field),
                                      clone.FieldByName(QString::fromLatin1(field)).Value());
    for (const char* field : {"EndBalance", "CPDebitpSum", "CPLendpSum"})
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField& f) {
            if (m_rolling) return;
            // A parent's figures are its leaves': typed over, they come back;
            // those of a subject kept per party are its parties' totals.
            const bool parties = Rows.FieldByName(QStringLiteral("Parties")).AsBoolean();
            if (!Rows.FieldByName(QStringLiteral("Leaf")).AsBoolean() || parties) {
                m_rolling = true;
                f.SetValue(parties ? m_partyFigures.value(Rows.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed() + u'|' + f.FieldName())
                                   : Variant::null());
                m_rolling = false;
            }
        }));
    m_afterPost = Rows.AfterPost.connect([this](TDataSet&) {
        if (m_rolling) return;
        m_rolling = true;
        TTCC003Rule::RollUp(Rows);
        m_rolling = false;
    });
}

bool TTCC003Form::SaveOpenings()
{
    if (!m_rule) return false;
    try {
        m_rule->Save(Company->Value(), Rows, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    LoadCompany(Company->Value());
    return true;
}

bool TTCC003Form::EnterPartyOpenings()
{
    if (!m_rule || !Rows.Active() || Rows.IsEmpty()) return false;
    const QString subject = Rows.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    TTCC003_WLQCForm dialog(*m_rule, this);
    dialog.setDataModule(DataModule());
    try {
        dialog.LoadDetail(Company->Value(), subject, Rows.FieldByName(QStringLiteral("SubjectName")).AsString().trimmed());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if ((runPartyDialog ? runPartyDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    LoadCompany(Company->Value());
    Rows.Locate(QStringLiteral("SubjectNo"), Variant(subject));
    return true;
}

bool TTCC003Form::EnterProjectOpenings()
{
    if (!m_rule || !Rows.Active() || Rows.IsEmpty() || !Rows.FieldByName(QStringLiteral("Leaf")).AsBoolean()) return false;
    TTCC003_ProjInputFrom dialog(*m_rule, this);
    dialog.setDataModule(DataModule());
    try {
        dialog.LoadProjects(Rows.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed(),
                            Rows.FieldByName(QStringLiteral("SubjectName")).AsString().trimmed(), Company->Value());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return (runProjectDialog ? runProjectDialog(dialog) : dialog.ShowModal()) == mrOk;
}

bool TTCC003Form::EnterForeignOpening()
{
    // A subject kept per party takes its foreign figures with its parties'.
    if (!m_rule || !Rows.Active() || Rows.IsEmpty() || !Rows.FieldByName(QStringLiteral("Leaf")).AsBoolean() ||
        Rows.FieldByName(QStringLiteral("Parties")).AsBoolean())
        return false;
    const QString subject = Rows.FieldByName(QStringLiteral("SubjectNo")).AsString().trimmed();
    TTCC003_1Frm dialog(*m_rule, this);
    dialog.setDataModule(DataModule());
    try {
        dialog.LoadOpening(Company->Value(), subject, Rows.FieldByName(QStringLiteral("SubjectName")).AsString().trimmed());
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const bool saved = (runForeignDialog ? runForeignDialog(dialog) : dialog.ShowModal()) == mrOk;
    LoadCompany(Company->Value());
    Rows.Locate(QStringLiteral("SubjectNo"), Variant(subject));
    return saved;
}

bool TTCC003Form::ImportOpenings()
{
    if (!m_rule) return false;
    const QString file = chooseImportFile ? chooseImportFile()
                                          : QFileDialog::getOpenFileName(this, QStringLiteral("导入"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty()) return false;
    if (MessageBox(this, GetPhrase(7725), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
    QStringList passed;
    try {
        const std::vector<SubjectOpeningLine> lines =
            TTCC003Rule::ReadSubjectSheet(file, {GetPhrase(7537), GetPhrase(7178), GetPhrase(7176), GetPhrase(7177)});
        passed = m_rule->ImportSubjectOpenings(Company->Value(), lines, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString());
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    LoadCompany(Company->Value());
    MessageBox(this, passed.isEmpty() ? QStringLiteral("期初余额导入完成。") : QStringLiteral("期初余额导入完成，以下科目编码没有导入：") + passed.join(QStringLiteral("、")),
               QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTCC003Form::ExportImportFormat()
{
    if (!Rows.Active()) return false;
    const QString file = chooseExportFile ? chooseExportFile()
                                          : QFileDialog::getSaveFileName(this, QStringLiteral("科目期初导入格式"), QStringLiteral("科目期初导入格式.xlsx"),
                                                                         QStringLiteral("Excel (*.xlsx)"));
    if (file.isEmpty()) return false;
    try {
        TXlsxWriter book(xlsxFileName(file));
        book.AddSheet(QStringLiteral("科目期初"));
        const QStringList heads{GetPhrase(7537), QStringLiteral("科目名称"), GetPhrase(7178), GetPhrase(7176), GetPhrase(7177)};
        for (int c = 0; c < heads.size(); ++c) book.WriteText(0, c, heads[c]);
        int row = 0;
        TDataSet clone;
        clone.Clone(Rows);
        for (clone.First(); !clone.Eof(); clone.Next())
            if (clone.FieldByName(QStringLiteral("Leaf")).AsBoolean() && !clone.FieldByName(QStringLiteral("Parties")).AsBoolean()) {
                book.WriteText(++row, 0, clone.FieldByName(QStringLiteral("SubjectCode")).AsString().trimmed());
                book.WriteText(row, 1, clone.FieldByName(QStringLiteral("SubjectName")).AsString().trimmed());
            }
        book.Close();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool TTCC003Form::ExportOpenings()
{
    if (!Rows.Active()) return false;
    const QString name = GetPhrase(7178) + BusinessClock::currentDate().toString(QStringLiteral("yyyyMMdd"));
    if (!chooseExportFile) return ExportGridToExcel(*Grid, name);
    const QString file = chooseExportFile();
    if (file.isEmpty()) return false;
    WriteGridToExcel(*Grid, xlsxFileName(file));
    return true;
}

bool TTCC003Form::ShowTrialBalance()
{
    if (!m_rule) return false;
    const OpeningTrialBalance b = m_rule->TrialBalance(Company->Value());
    const auto shown = [](const Currency& c) { return formatFloat(QStringLiteral("#,##0.00"), c.toDouble()); };
    const QString figures = QStringLiteral("借方（资产、成本、损益）：%1　贷方（负债、所有者权益）：%2")
                                .arg(shown(b.Left), shown(b.Right));
    const QString verdict = b.Balanced() ? QStringLiteral("试算结果平衡。")
                                         : QStringLiteral("试算结果不平衡，差额：%1。").arg(shown(b.Left - b.Right));
    BalanceLabel->setText(figures + QStringLiteral("　") + verdict);
    return b.Balanced();
}

} // namespace orvia::modules::ledger
