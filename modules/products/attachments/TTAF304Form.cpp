/*
 * Shows the files attached to one product structure item and, in edit mode, collects additions and
 * removals until they are saved together. PrepareView sets up the dialog for StructureKind and
 * StructureKey, then ItemChanged opens the list for that item through openList; later choices in
 * the lookup take the same path. AddFiles and DeleteAttachment change only EditList.
 * SaveAttachments compares that list with m_loadedIds, the IDs noted when it was opened, to find
 * what to insert and what to delete. The kind, key and mode must be set before the dialog is
 * shown.
 */
#include "modules/products/attachments/TTAF304Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/DataPack.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {
// What differs between the kinds: the phrase for label and title, the code the lookup works with,
// and the table named when saving.
struct KindInfo {
    int phrase;
    const char* dispatchCode;
    const char* table; // whose object the writes act for
};
// The position is the kind minus 1, so the order must follow the numbering of StructureKind.
constexpr KindInfo Kinds[] = {{10007, "TAF067", "TAF067"}, {8133, "TAF064", "TAF064"}, {8134, "TAF075", "TAF075"}};

// A kind out of range is moved to the nearest valid one: 0 gives the first entry and 7 gives the
// third.
const KindInfo& kindInfo(int kind) { return Kinds[std::clamp(kind, 1, 3) - 1]; }

const QString ListSql = QStringLiteral(
    "SELECT ID, AttachID, PrdConfiType, PrdConfiNo, AttachName, AttachText, AttachSize, ListSn FROM TAF304 "
    "WHERE PrdConfiType = :Kind AND PrdConfiNo = :No ORDER BY AttachID, ListSn");
} // namespace

TTAF304Form::TTAF304Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF304Form"));
    setWindowTitle(QStringLiteral("商品结构与附件关联设置界面"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    labKind = new QLabel(ClientArea());
    labKind->setObjectName(QStringLiteral("labKind"));
    top->addWidget(labKind);
    for (int kind = 1; kind <= 3; ++kind) {
        auto* lookup = new TvqLookUpComboBox2(ClientArea());
        lookup->setObjectName(QStringLiteral("cmbItem%1").arg(kind));
        lookup->setDispatchCode(QString::fromLatin1(kindInfo(kind).dispatchCode));
        lookup->setVisible(false);
        // Each kind has its own lookup but only one is shown, so a change in a hidden one must not
        // switch the list.
        connect(lookup, &TvqLookUpComboBox2::VQOnChange, this, [this, lookup] {
            if (lookup->isVisible()) ItemChanged(lookup->Value());
        });
        top->addWidget(lookup, 1);
        m_lookups[kind - 1] = lookup;
    }
    layout->addLayout(top);
    m_source = new TDataSource(this);
    gridAttach = new TDBGrid(ClientArea());
    gridAttach->setObjectName(QStringLiteral("gridAttach"));
    gridAttach->SetDataSource(m_source);
    layout->addWidget(gridAttach, 1);

    // The size as the list shows it, worked out for each row.
    for (TADODataSet* list : {&EditList, &ViewList}) {
        // ListSql does not return this field, yet openList looks it up by name, so it is created
        // on both lists before either is opened.
        list->CreateField(QStringLiteral("SizeFormat"), ftString, 30, fkCalculated).SetReadOnly(true);
        list->OnCalcFields.add([](TDataSet& ds) {
            TField* shown = ds.FindField(QStringLiteral("SizeFormat"));
            const TField* size = ds.FindField(QStringLiteral("AttachSize"));
            // A row without a stored size shows an empty cell instead of a size of zero.
            if (shown && size) shown->SetValue(size->IsNull() ? Variant::null() : Variant(FormatSize(size->AsInteger())));
        });
    }

    ChooseFiles = [this] { return QFileDialog::getOpenFileNames(this, QStringLiteral("添加附件")); };
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Wraps the work of an action so that an Exception ends in a message and does not escape into
    // Qt's event handling, which does not support that. The work is captured by value because the
    // action runs long after the constructor has returned.
    const auto guarded = [this](std::function<void()> work) {
        return [this, work](TAction*) {
            try {
                work();
            } catch (const Exception& e) {
                messageBox(this, e.message(), captionHint(), MB_OK | MB_ICONINFORMATION);
            }
        };
    };
    ActAddAttach = actions->addAction(QStringLiteral("ActAddAttach"), QStringLiteral("添加附件"));
    ActADD = actions->addAction(QStringLiteral("ActADD"), QStringLiteral("新增"));
    // ChooseFiles is looked up when the action runs, so a function assigned after construction is
    // the one used.
    for (TAction* add : {ActAddAttach, ActADD}) add->OnExecute = guarded([this] { AddFiles(ChooseFiles()); });
    ActDelete = actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除"));
    ActDelete->OnExecute = guarded([this] { DeleteAttachment(); });
    ActOK = actions->addAction(QStringLiteral("ActOK"), QStringLiteral("确定"));
    ActOK->OnExecute = guarded([this] {
        // The caller reads the table again, not the result.
        if (SaveAttachments()) setModalResult(mrCancel);
    });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), ActOK->text());
    connect(ok, &QPushButton::clicked, ActOK, [this] { ActOK->Execute(); });
    auto* addButton = new QPushButton(ActAddAttach->text(), ClientArea());
    addButton->setObjectName(QStringLiteral("btnAddAttach"));
    connect(addButton, &QPushButton::clicked, ActAddAttach, [this] { ActAddAttach->Execute(); });
    // A plain QPushButton does not follow a QAction, so the state set by updateActions and
    // PrepareView is copied over on each change.
    connect(ActAddAttach, &QAction::changed, addButton, [this, addButton] {
        addButton->setEnabled(ActAddAttach->isEnabled());
        addButton->setVisible(ActAddAttach->isVisible());
    });
    top->addWidget(addButton);
    auto* menu = new QMenu(gridAttach);
    menu->addAction(ActADD);
    menu->addAction(ActDelete);
    gridAttach->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridAttach, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(gridAttach->viewport()->mapToGlobal(at)); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TvqLookUpComboBox2* TTAF304Form::ItemLookup(int kind) const { return m_lookups[std::clamp(kind, 1, 3) - 1]; }

// Picks the first unit whose upper limit lies above the size. 5242880 is not below 1048576, so the
// divisor grows to 1048576; it is below 1073741824, which gives "5.00 MB". Rounding comes after
// the choice, so 1048575 shows as "1024.00 KB". The C locale keeps the decimal point the same on
// every system.
QString TTAF304Form::FormatSize(qint64 bytes)
{
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" 字节");
    const QLocale c = QLocale::c();
    const std::pair<qint64, const char*> units[] = {{1048576, " KB"}, {1073741824, " MB"}};
    double unit = 1024;
    for (const auto& [below, suffix] : units) {
        if (bytes < below) return c.toString(double(bytes) / unit, 'f', 2) + QLatin1String(suffix);
        unit *= 1024;
    }
    return c.toString(double(bytes) / unit, 'f', 2) + QStringLiteral(" GB");
}

// Works in UTF-8 bytes, not characters. Twenty Chinese characters of three bytes each plus ".pdf"
// make 64 bytes; the stem is cut to 15 characters, 49 bytes in all, since 16 would make 52.
QString TTAF304Form::StoredName(const QString& fileName)
{
    if (fileName.toUtf8().size() <= NameBytes) return fileName;
    const QFileInfo info(fileName);
    QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // An ending of more than 25 bytes is not treated as an extension; the whole name is then cut
    // from its end.
    if (suffix.toUtf8().size() > NameBytes / 2) suffix.clear();
    QString stem = suffix.isEmpty() ? fileName : fileName.chopped(suffix.size());
    // Whole characters only: a surrogate pair goes or stays together.
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > NameBytes) {
        stem.chop(1);
        // The chop above may have removed only the low half of a pair, so the high half left at
        // the end goes too.
        if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);
    }
    return stem + suffix;
}

void TTAF304Form::openList(TADODataSet& list, const QString& key)
{
    list.Close();
    // Changes wait in the list until 确定 writes them.
    list.SetLockType(ltBatchOptimistic);
    list.SetConnection(&DataModule()->DBConn);
    list.SetCommandText(ListSql);
    list.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(QString::number(StructureKind));
    list.Parameters().ParamByName(QStringLiteral("No")).SetValue(key);
    list.Open();
    // Hiding everything first means that a column added to ListSql stays out of the grid until it
    // is named below.
    for (int i = 0; i < list.FieldCount(); ++i) list.Fields(i).SetVisible(false);
    const std::pair<const char*, const char*> shown[] = {{"AttachName", "附件名称"}, {"SizeFormat", "附件大小"}};
    for (const auto& [field, label] : shown) {
        TField& f = list.FieldByName(QString::fromLatin1(field));
        f.SetVisible(true);
        f.SetDisplayLabel(QString::fromUtf8(label));
    }
    // Only the maintained list is compared at saving, so the view list needs no record of its IDs.
    if (&list != &EditList) return;
    m_loadedIds.clear();
    for (list.First(); !list.Eof(); list.Next()) m_loadedIds << list.FieldByName(QStringLiteral("ID")).AsString();
    list.First();
}

void TTAF304Form::FormShow()
{
    TvqDialog::FormShow();
    PrepareView();
}

void TTAF304Form::PrepareView()
{
    const QString kindText = GetPhrase(kindInfo(StructureKind).phrase);
    labKind->setText(kindText + u':');
    setWindowTitle(kindText + GetPhrase(EditMode ? 8135 : 8136));
    for (int kind = 1; kind <= 3; ++kind) ItemLookup(kind)->setVisible(kind == StructureKind);
    for (TAction* a : {ActAddAttach, ActADD, ActDelete}) a->setVisible(EditMode);
    panButton()->setVisible(EditMode);
    m_source->setDataSet(&shownList());
    {
        // Setting the value could raise VQOnChange and load the list there as well; blocked, the
        // list is loaded once by the ItemChanged call below.
        const QSignalBlocker block(ItemLookup(StructureKind));
        ItemLookup(StructureKind)->SetValue(StructureKey);
    }
    ItemChanged(StructureKey);
}

void TTAF304Form::ItemChanged(const QString& key)
{
    StructureKey = key.trimmed();
    openList(shownList(), StructureKey);
    if (EditMode) {
        auto counted = bills::openRows(DataModule()->DBConn,
                                       QStringLiteral("SELECT COUNT(*) FROM TAF304 WHERE PrdConfiType = :Kind AND PrdConfiNo = :No"),
                                       {{QStringLiteral("Kind"), Variant(QString::number(StructureKind))},
                                        {QStringLiteral("No"), Variant(StructureKey)}});
        // The order counter starts at the number of stored rows: with 3 attachments stored, the
        // next file gets place 4.
        m_order = counted->Fields(0).AsInteger();
    }
    updateActions();
}

void TTAF304Form::updateActions()
{
    bool numbered = false;
    const qlonglong item = StructureKey.toLongLong(&numbered);
    // Adding needs an item with a positive number. An empty key or "A12" fails the conversion, "0"
    // converts but is refused, and "15" is accepted.
    const bool canAdd = EditMode && numbered && item > 0;
    ActAddAttach->setEnabled(canAdd);
    ActADD->setEnabled(canAdd);
    ActDelete->setEnabled(EditMode && EditList.Active() && !EditList.IsEmpty());
}

// Fails the same way whether the file cannot be opened or breaks off while being read. It asks
// again for as long as the user chooses retry. After a false result the bytes may hold part of the
// file and must not be used.
bool TTAF304Form::readFile(const QString& path, QByteArray& bytes)
{
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            if (file.error() == QFileDevice::NoError) return true;
        }
        if (messageBox(this, GetPhrase(8140), GetPhrase(1009), MB_RETRYCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDRETRY)
            return false;
    }
}

void TTAF304Form::AddFiles(const QStringList& paths)
{
    // The method is public, so it checks the action's state itself and adds nothing in view mode
    // or without a numbered item.
    if (paths.isEmpty() || !ActADD->isEnabled()) return;
    WaitBoxScope wait(GetPhrase(8138));
    for (const QString& path : paths) {
        // Drawn for every chosen file, also one that is then left out.
        Variant number;
        TBillNumber(&DataModule()->DBConn, QStringLiteral("TAF304"), 2).GetSaveBillNo(1, number);
        // With the counter at 3 and the second of three files missing, the first gets place 4 and
        // the third gets 6.
        ++m_order;
        const QFileInfo info(path);
        if (!info.exists()) continue;
        if (!info.isFile()) {
            messageBox(this, GetPhrase(8141) + path + GetPhrase(8142), GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
            continue;
        }
        // The save travels to the data server in one request: a file it cannot carry is not read at all.
        if (info.size() > MaxMessageSize) {
            messageBox(this,
                       QStringLiteral("文件“%1”大于数据服务器一次请求的上限（%2），不能添加。").arg(path, FormatSize(MaxMessageSize)),
                       GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
            continue;
        }
        QByteArray bytes;
        // Giving up on one file skips only that file; the remaining ones are still tried.
        if (!readFile(info.absoluteFilePath(), bytes)) continue;
        // The ID is left unset on purpose: a null ID is how SaveAttachments recognises a row that
        // still has to be inserted.
        EditList.Append();
        EditList.FieldByName(QStringLiteral("AttachID")).SetValue(Variant(number.toString()));
        EditList.FieldByName(QStringLiteral("PrdConfiType")).SetValue(Variant(QString::number(StructureKind)));
        EditList.FieldByName(QStringLiteral("PrdConfiNo")).SetValue(Variant(StructureKey));
        EditList.FieldByName(QStringLiteral("AttachName")).SetValue(Variant(StoredName(info.fileName())));
        EditList.FieldByName(QStringLiteral("AttachSize")).SetValue(Variant(int(info.size())));
        EditList.FieldByName(QStringLiteral("ListSn")).SetValue(Variant(m_order));
        EditList.FieldByName(QStringLiteral("AttachText")).SetValue(Variant(bytes));
        EditList.Post();
    }
    updateActions();
}

// Nothing is deleted from the table yet. A stored row goes at the next save because its ID is then
// missing from the list; a file added since the list was opened simply is not inserted.
void TTAF304Form::DeleteAttachment()
{
    if (!EditList.Active() || EditList.IsEmpty()) return;
    EditList.Delete();
    updateActions();
}

// If IDs 1, 2 and 3 were loaded, 2 was removed and a file was added, then 1 and 3 are kept, the
// new file is inserted and 2 is deleted. Stored rows that remain are not written again.
bool TTAF304Form::SaveAttachments()
{
    WaitBoxScope wait(GetPhrase(8137));
    TADOConnection& connection = DataModule()->DBConn;
    try {
        QStringList kept;
        TOperationScope tx(connection,
                           goodsOperation(connection, QString::fromLatin1(kindInfo(StructureKind).table), ModifyHandle));
        for (EditList.First(); !EditList.Eof(); EditList.Next()) {
            if (!EditList.FieldByName(QStringLiteral("ID")).IsNull()) {
                kept << EditList.FieldByName(QStringLiteral("ID")).AsString();
                continue;
            }
            const auto value = [this](const char* field) { return EditList.FieldByName(QString::fromLatin1(field)).Value(); };
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TAF304 (AttachID, PrdConfiType, PrdConfiNo, AttachName, AttachText, AttachSize, "
                                          "ListSn) VALUES (:AttachID, :Kind, :No, :Name, :Text, :Size, :ListSn)"),
                           {{QStringLiteral("AttachID"), value("AttachID")},
                            {QStringLiteral("Kind"), value("PrdConfiType")},
                            {QStringLiteral("No"), value("PrdConfiNo")},
                            {QStringLiteral("Name"), value("AttachName")},
                            {QStringLiteral("Text"), Variant(EditList.FieldByName(QStringLiteral("AttachText")).AsBytes())},
                            {QStringLiteral("Size"), value("AttachSize")},
                            {QStringLiteral("ListSn"), value("ListSn")}});
        }
        // Runs after the loop because kept must be complete; otherwise rows that are still listed
        // would be deleted.
        for (const QString& id : m_loadedIds)
            if (!kept.contains(id))
                bills::execute(connection, QStringLiteral("DELETE FROM TAF304 WHERE ID = :ID"),
                               {{QStringLiteral("ID"), Variant(id.toLongLong())}});
        // Reached only when each statement has succeeded; an exception goes past it to the handler
        // below.
        tx.commit();
    } catch (const std::exception& e) {
        // Shown, the list kept as it is: the operator may try again or cancel.
        messageBox(this, FailedOperationText(e), GetPhrase(1009), MB_OK | MB_ICONERROR);
        return false;
    }
    // Read again so that the new rows carry their stored IDs and m_loadedIds matches the table.
    // Without this a second save would insert the same files again.
    openList(EditList, StructureKey);
    return true;
}

} // namespace orvia::modules::products
