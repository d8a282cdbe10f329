/*
 * Lists the filings of one document with a tick box each and cancels the ticked ones. load fills
 * the grid and, in step with it, m_ids, which holds the filing's ID for each row. Confirm gathers
 * the IDs of the ticked rows, asks once more and passes them to the rule in a single call. Its
 * result decides whether the OK button closes the window.
 */
#include "modules/documents/forms/TDocCancelPigeOnHoleForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/TDocumentRule.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::documents {

TDocCancelPigeOnHoleForm::TDocCancelPigeOnHoleForm(TADOConnection& connection, const QString& docId, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_docId(docId)
{
    setObjectName(QStringLiteral("DocCancelPigeOnHoleForm"));
    setCaption(QStringLiteral("取消归档窗"));
    resize(520, 300);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("当前文档: "), ClientArea()));
    LabelDocTitle = new QLabel(ClientArea());
    LabelDocTitle->setObjectName(QStringLiteral("LabelDocTitle"));
    head->addWidget(LabelDocTitle, 1);
    layout->addLayout(head);
    layout->addWidget(new QLabel(QStringLiteral(" 请勾选需取消的归档号"), ClientArea()));
    GridPigeOnHole = new QTableWidget(0, 5, ClientArea());
    GridPigeOnHole->setObjectName(QStringLiteral("GridPigeOnHole"));
    GridPigeOnHole->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("归档号"), QStringLiteral("归档类型"), QStringLiteral("归档人"),
                                               QStringLiteral("归档时间")});
    GridPigeOnHole->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPigeOnHole->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(GridPigeOnHole, 1);
    connect(AddButton(QStringLiteral("BtnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Confirm()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("BtnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // Needs the grid built above. It runs once, so the window shows the filings as they were when
    // it was opened.
    load();
}

void TDocCancelPigeOnHoleForm::SetDocTitle(const QString& title) { LabelDocTitle->setText(title); }

void TDocCancelPigeOnHoleForm::load()
{
    // Outer joins keep a filing in the list even if its number, type or person has no row of its
    // own; the cell is then empty, but the filing can still be cancelled.
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT F.ID, N.PigeOnHoleNoName, T.PigeOnHoleTypeName, E.EmpNm, F.PigeOnHoleTime FROM TAM020 F "
                                               "LEFT OUTER JOIN TAM019 N ON N.PigeOnHoleNoNo = F.PigeOnHoleNoNo "
                                               "LEFT OUTER JOIN TAM018 T ON T.PigeOnHoleTypeNo = N.PigeOnHoleTypeNo "
                                               "LEFT OUTER JOIN TAF074 E ON E.EmpNo = F.PigeOnHoleManNo WHERE F.DocID = :Id ORDER BY T.ListSn, F.ID"),
                                {{QStringLiteral("Id"), Variant(m_docId)}});
    // m_ids[r] belongs to grid row r, so both are emptied and filled together. Sorting the grid or
    // removing a row without m_ids would make Confirm cancel the wrong filing.
    m_ids.clear();
    GridPigeOnHole->setRowCount(0);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = GridPigeOnHole->rowCount();
        GridPigeOnHole->insertRow(r);
        m_ids.push_back(rows->Fields(0).Value().toInt64());
        auto* mark = new QTableWidgetItem;
        // These flags replace the default ones: the box can be ticked, but its cell can't be
        // selected or edited.
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        mark->setCheckState(Qt::Unchecked);
        GridPigeOnHole->setItem(r, 0, mark);
        // Query fields 1 to 3 go to the grid columns of the same number. Field 0 is the ID, kept
        // in m_ids, and its column holds the box.
        for (int c = 1; c < 4; ++c) GridPigeOnHole->setItem(r, c, new QTableWidgetItem(rows->Fields(c).AsString()));
        // A missing time leaves the cell empty instead of showing a made-up date.
        const QString time = rows->Fields(4).IsNull() ? QString() : rows->Fields(4).AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        GridPigeOnHole->setItem(r, 4, new QTableWidgetItem(time));
    }
    GridPigeOnHole->resizeColumnsToContents();
}

void TDocCancelPigeOnHoleForm::Tick(int row, bool on)
{
    // A row outside the grid has no item and is passed over.
    if (QTableWidgetItem* mark = GridPigeOnHole->item(row, 0)) mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TDocCancelPigeOnHoleForm::Confirm()
{
    QList<qint64> chosen;
    for (int r = 0; r < GridPigeOnHole->rowCount(); ++r)
        if (GridPigeOnHole->item(r, 0)->checkState() == Qt::Checked) chosen << m_ids[size_t(r)];
    // Checked before the question, so that nobody is asked to confirm an empty choice.
    if (chosen.isEmpty()) {
        messageBox(this, QStringLiteral("请勾选需取消的归档号!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // No is the default button, so pressing Enter by habit cancels nothing.
    if (messageBox(this, QStringLiteral("您确实想取消归档吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return false;
    try {
        TDocumentRule(m_connection).CancelFilings(m_docId, chosen);
    } catch (const std::exception&) {
        // The text is fixed; what the exception says isn't shown. The ticks stay as they were, so
        // the user can try again.
        messageBox(this, QStringLiteral("取消归档失败!"), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    // The grid isn't loaded again here, since the OK button closes the window on true.
    return true;
}

} // namespace orvia::modules::documents
