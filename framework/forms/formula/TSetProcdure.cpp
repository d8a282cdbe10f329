#include "framework/forms/formula/TSetProcdure.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ExpressionsInfo.h"
#include "framework/data/formula/SubjectChoice.h"
#include "framework/forms/formula/TSubSelectDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

QTableWidgetItem* tickCell(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

TSetProcdure::TSetProcdure(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetProcdure"));
    setWindowTitle(QStringLiteral("插入函数"));
    resize(520, 420);
    auto* area = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    Label7 = new QLabel(QStringLiteral("系统公式:"), ClientArea());
    Label7->setObjectName(QStringLiteral("Label7"));
    top->addWidget(Label7);
    GetDataProcNo = new QComboBox(ClientArea());
    GetDataProcNo->setObjectName(QStringLiteral("GetDataProcNo"));
    top->addWidget(GetDataProcNo, 1);
    ReportNo = new QComboBox(ClientArea());
    ReportNo->setObjectName(QStringLiteral("ReportNo"));
    top->addWidget(ReportNo, 1);
    BitBtnSub = new QPushButton(QStringLiteral("选择科目"), ClientArea());
    BitBtnSub->setObjectName(QStringLiteral("BitBtnSub"));
    top->addWidget(BitBtnSub);
    area->addLayout(top);
    RelevancySubjectList = new QListWidget(ClientArea());
    RelevancySubjectList->setObjectName(QStringLiteral("RelevancySubjectList"));
    area->addWidget(RelevancySubjectList, 1);
    LabelReport = new QLabel(QStringLiteral("选择报表项:"), ClientArea());
    LabelReport->setObjectName(QStringLiteral("LabelReport"));
    area->addWidget(LabelReport);
    datasetTreeDSGrid = new QTableWidget(0, 3, ClientArea());
    datasetTreeDSGrid->setObjectName(QStringLiteral("datasetTreeDSGrid"));
    datasetTreeDSGrid->setHorizontalHeaderLabels({QStringLiteral("加项"), QStringLiteral("减项"), QStringLiteral("报表项目名称")});
    datasetTreeDSGrid->horizontalHeader()->setStretchLastSection(true);
    datasetTreeDSGrid->verticalHeader()->hide();
    area->addWidget(datasetTreeDSGrid, 1);
    // The weighted average is offered by no caller; the choice stays out of sight.
    GetDataType = new QComboBox(ClientArea());
    GetDataType->setObjectName(QStringLiteral("GetDataType"));
    GetDataType->addItem(QStringLiteral("原始值"), QString());
    GetDataType->addItem(QStringLiteral("加权平均值"), QStringLiteral("加权平均"));
    GetDataType->hide();

    connect(BitBtnSub, &QPushButton::clicked, this, [this] { ChooseSubjects(); });
    connect(ReportNo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) LoadReportTree(ReportNo->currentData().toString());
    });
    connect(datasetTreeDSGrid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_filling || column > 1) return;
        SetTick(row, column == 0, datasetTreeDSGrid->item(row, column)->checkState() == Qt::Checked);
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(RelevancySubjectList, &QListWidget::itemDoubleClicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(datasetTreeDSGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column > 1 && Accept()) setModalResult(mrOk);
    });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    RunSubjectDialog = [](TSubSelectDialog& dialog) { return dialog.ShowModal(); };
    SetMode(1);
}

TSetProcdure::~TSetProcdure() = default;

void TSetProcdure::FormShow()
{
    TvqDialog::FormShow();
    if (GetDataProcNo->currentIndex() < 0 && GetDataProcNo->count() > 0) GetDataProcNo->setCurrentIndex(0);
    if (ReportNo->currentIndex() < 0 && ReportNo->count() > 0) ReportNo->setCurrentIndex(0);
    if (QPushButton* ok = panButton()->findChild<QPushButton*>(QStringLiteral("btnOK"))) ok->setFocus();
}

void TSetProcdure::loadFunctions()
{
    TvqDM* dm = DataModule();
    if (!dm || GetDataProcNo->count() > 0) return;
    if (!m_info) m_info = std::make_unique<formula::TExpressionsInfo>(dm->DBConn);
    // The functions the object's statements may call; an empty object offers those of every object.
    bills::SqlArgs args;
    QString sql = QStringLiteral("SELECT GetDataProcNo, GetDataProcName FROM TAF224");
    if (!ObjectNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE StorageProc IN (SELECT CalcExpressions FROM TAC030 WHERE ReportObjectNo = :O)");
        args.push_back({QStringLiteral("O"), Variant(ObjectNo.trimmed().toInt())});
    }
    auto rows = bills::openRows(dm->DBConn, sql + QStringLiteral(" ORDER BY GetDataProcName"), args);
    GetDataProcNo->addItem(QStringLiteral(" 报表项"), ReportFunction);
    for (rows->First(); !rows->Eof(); rows->Next()) GetDataProcNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

void TSetProcdure::loadReports()
{
    TvqDM* dm = DataModule();
    if (!dm || ReportNo->count() > 0) return;
    m_filling = true;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM (SELECT ReportNo, ReportName FROM TAF220 UNION ALL "
                                                           "SELECT TemplateNo AS ReportNo, TemplateName AS ReportName FROM TAC061) AS TEMP1 "
                                                           "ORDER BY ReportName"));
    for (rows->First(); !rows->Eof(); rows->Next()) ReportNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    ReportNo->setCurrentIndex(-1);
    m_filling = false;
}

void TSetProcdure::SetMode(int mode)
{
    m_mode = mode == 2 ? 2 : 1;
    const bool functions = m_mode == 1;
    GetDataProcNo->setVisible(functions);
    RelevancySubjectList->setVisible(functions);
    BitBtnSub->setVisible(functions);
    ReportNo->setVisible(!functions);
    datasetTreeDSGrid->setVisible(!functions);
    LabelReport->setVisible(!functions);
    Label7->setText(functions ? QStringLiteral("系统公式:") : QStringLiteral("模板名称:"));
    setWindowTitle(functions ? QStringLiteral("系统公式取数修改窗") : QStringLiteral("报表项目取数修改窗"));
    loadFunctions();
    if (!functions) loadReports();
}

void TSetProcdure::LoadReportTree(const QString& reportNo)
{
    m_items.clear();
    m_itemReportName = ReportNo->currentIndex() >= 0 && ReportNo->currentData().toString() == reportNo ? ReportNo->currentText().trimmed() : QString();
    if (TvqDM* dm = DataModule(); dm && !reportNo.trimmed().isEmpty()) {
        TADOStoredProc tree;
        tree.Prepare(dm->DBConn, QStringLiteral("GetReportTreeEx;1"));
        tree.Parameters().Items(1).SetValue(Variant(QString()));
        tree.Parameters().Items(2).SetValue(Variant(reportNo.trimmed()));
        tree.Open();
        for (tree.First(); !tree.Eof(); tree.Next()) {
            if (m_itemReportName.isEmpty()) m_itemReportName = tree.FieldByName(QStringLiteral("ReportName")).AsString().trimmed();
            if (tree.FieldByName(QStringLiteral("TextMark")).AsBoolean()) continue;
            if (!ParentProjNo.isEmpty() && tree.FieldByName(QStringLiteral("ParentReportProjNo")).AsString().trimmed() != ParentProjNo) continue;
            m_items.push_back({tree.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed(),
                               tree.FieldByName(QStringLiteral("ReportProjName")).AsString().trimmed(), false, false});
        }
    }
    fillItems();
}

void TSetProcdure::fillItems()
{
    m_filling = true;
    datasetTreeDSGrid->setRowCount(int(m_items.size()));
    for (int r = 0; r < int(m_items.size()); ++r) {
        datasetTreeDSGrid->setItem(r, 0, tickCell(m_items[size_t(r)].Addition));
        datasetTreeDSGrid->setItem(r, 1, tickCell(m_items[size_t(r)].Subtrahend));
        auto* name = new QTableWidgetItem(m_items[size_t(r)].Name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        datasetTreeDSGrid->setItem(r, 2, name);
    }
    m_filling = false;
}

void TSetProcdure::SetTick(int row, bool addition, bool on)
{
    if (row < 0 || row >= int(m_items.size())) return;
    TItemTick& item = m_items[size_t(row)];
    (addition ? item.Addition : item.Subtrahend) = on;
    if (on) (addition ? item.Subtrahend : item.Addition) = false; // a row is added or subtracted, not both
    fillItems();
}

QString TSetProcdure::CurrentItemNo() const
{
    const int row = datasetTreeDSGrid->currentRow();
    return row >= 0 && row < int(m_items.size()) ? m_items[size_t(row)].ReportProjNo : QString();
}

void TSetProcdure::SetCurrentItem(const QString& itemNo)
{
    for (int r = 0; r < int(m_items.size()); ++r)
        if (m_items[size_t(r)].ReportProjNo == itemNo.trimmed()) {
            datasetTreeDSGrid->setCurrentCell(r, 2);
            return;
        }
}

void TSetProcdure::SetFunction(const QString& code, const QString& subjects)
{
    loadFunctions();
    // Only the functions the object offers; the chosen one among them.
    const int at = GetDataProcNo->findData(code.trimmed(), Qt::UserRole, Qt::MatchFixedString);
    GetDataProcNo->setCurrentIndex(at);
    m_subjectList = subjects.trimmed();
    refreshSubjectList();
}

void TSetProcdure::SetReportItem(const QString& reportNo, const QString& itemList, const QString& prefix)
{
    loadReports();
    m_filling = true;
    ReportNo->setCurrentIndex(ReportNo->findData(reportNo.trimmed()));
    m_filling = false;
    LoadReportTree(reportNo);
    ApplyInitialSelection(m_items, itemList);
    fillItems();
    GetDataType->setCurrentIndex(prefix.trimmed().isEmpty() ? 0 : 1);
}

QString TSetProcdure::FunctionCode() const { return GetDataProcNo->currentIndex() < 0 ? QString() : GetDataProcNo->currentData().toString(); }

bool TSetProcdure::directionMode() const
{
    const QString code = FunctionCode();
    return code.compare(QLatin1String("DPN11"), Qt::CaseInsensitive) == 0 || code.compare(QLatin1String("DPN12"), Qt::CaseInsensitive) == 0;
}

void TSetProcdure::refreshSubjectList()
{
    RelevancySubjectList->clear();
    TvqDM* dm = DataModule();
    if (!dm || m_subjectList.isEmpty()) return;
    const TSubjectChoice subjects(TSubSelectDialog::SubjectsInUse(dm->DBConn));
    for (const QString& entry : m_subjectList.split(u',', Qt::SkipEmptyParts)) {
        const int bar = int(entry.indexOf(u'|'));
        const QString id = bar < 0 ? entry.trimmed() : entry.mid(bar + 1).trimmed();
        const TSubjectChoice::Subject* s = subjects.Find(id);
        if (!s) continue;
        QString line = s->Code + QStringLiteral("  ") + s->Name;
        if (bar >= 0) {
            const QString marks = entry.left(std::min(bar, 2)).toUpper();
            line += u'|' + QString(marks.contains(u'J') ? QStringLiteral("借") : QString()) + (marks.contains(u'D') ? QStringLiteral("贷") : QString());
        }
        RelevancySubjectList->addItem(line);
    }
}

void TSetProcdure::ChooseSubjects()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    if (!m_subjects) {
        m_subjects = new TSubSelectDialog(this);
        m_subjects->setDataModule(dm);
        m_subjects->setWindowTitle(QStringLiteral("科目选择"));
    }
    m_subjects->DirectionMode = directionMode();
    m_subjects->ShowSubjectsInUse(dm->DBConn, m_subjectList);
    if (!RunSubjectDialog || RunSubjectDialog(*m_subjects) != mrOk) return;
    if (m_subjects->DirectionMode) {
        // Each subject with its marks before "|", or the number alone without marks.
        QStringList entries;
        for (const TSubjectChoice::Chosen& c : m_subjects->ChosenRows()) {
            const QString flags = QString(c.Debit ? QStringLiteral("J") : QString()) + (c.Credit ? QStringLiteral("D") : QString());
            entries << (flags.isEmpty() ? c.Id : flags + u'|' + c.Id);
        }
        m_subjectList = entries.join(u',');
    } else {
        m_subjectList = m_subjects->SelectedIds;
    }
    refreshSubjectList();
}

bool TSetProcdure::Accept()
{
    m_resultText.clear();
    const QString code = FunctionCode();
    if (code.compare(ReportFunction, Qt::CaseInsensitive) == 0) {
        m_resultText = BuildItemFormula(m_itemReportName, m_items);
        return true;
    }
    if (!code.isEmpty() && m_info) {
        QString shown = m_info->FunctionToDisplay(code + u'[' + m_subjectList + u']', true);
        shown.replace(u'[', u'(').replace(u']', u')');
        m_resultText = shown;
    }
    if (m_resultText.isEmpty()) {
        messageBox(this, QStringLiteral("必须选择取数过程。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia
