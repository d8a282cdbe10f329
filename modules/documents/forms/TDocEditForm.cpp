/*
 * Lets the operator write a new document or change a stored one, with its heading, information
 * fields, HTML body, attachments, readers and nodes. SetOpenMode picks the document, and the first
 * FormShow then reads numbering, kinds and document in that order. A change of kind rebuilds the
 * information inputs, which m_values lists for Save. Attachment changes, readers and nodes wait in
 * members until Save hands everything to the rule object in one input. After a successful save the
 * form switches to editing the stored document and loads it again.
 */
#include "modules/documents/forms/TDocEditForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/print/TWebEditor.h"
#include "modules/documents/core/DocAttachments.h"
#include "modules/documents/forms/DocSideChoices.h"
#include "modules/documents/forms/DocValueInputs.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"
#include "modules/documents/forms/TFontTool.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia::modules::documents {

namespace {

// The word processor's program, when it is installed with its writer.
QString wordProcessor()
{
    // The search follows the PATH of the running program.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty()) return {};
    // The program on the PATH may be a link, so it is followed to its real folder, where the
    // writer's library has to lie beside it. Without that library the result is empty, as if
    // nothing were installed; otherwise the path as found is returned, not the resolved one.
    const QFileInfo program(QFileInfo(found).canonicalFilePath());
    return QFileInfo::exists(program.absolutePath() + QStringLiteral("/libswlo.so")) ? found : QString();
}

// The page the word processor makes of the file in the folder.
QString convertWithWordProcessor(const QString& wordFile, const QString& folder)
{
    const QString program = wordProcessor();
    if (program.isEmpty()) throw Exception(QStringLiteral("没有安装可以转换 Word 文档的文字处理程序。"));
    QProcess p;
    p.setProgram(program);
    // A profile of its own, so that a word processor the user has open is not disturbed.
    p.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"), folder, wordFile});
    p.start();
    // Blocks for at most two minutes (120000 ms). After the kill, the second wait lets the process
    // end before `p` is destroyed.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        throw Exception(QStringLiteral("转换 Word 文档“%1”超时。").arg(wordFile));
    }
    // Only the last suffix is replaced: "plan.v2.doc" becomes "plan.v2.html". The page's existence
    // is tested too, because an exit code of 0 alone does not prove that it was written.
    const QString page = folder + u'/' + QFileInfo(wordFile).completeBaseName() + QStringLiteral(".html");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo::exists(page))
        throw Exception(QStringLiteral("无法转换 Word 文档“%1”。").arg(wordFile));
    return page;
}

} // namespace

// Builds the widgets and their connections only; this body reads no rows, that is left to
// FormShow.
TDocEditForm::TDocEditForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("DocEditForm"));
    setCaption(QStringLiteral("文档编辑"));
    resize(900, 680);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    KindBox = new QComboBox(this);
    KindBox->setObjectName(QStringLiteral("KindNo"));
    TitleEdit = new QLineEdit(this);
    TitleEdit->setObjectName(QStringLiteral("Title"));
    TitleEdit->setMaxLength(200);
    DocNoEdit = new QLineEdit(this);
    DocNoEdit->setObjectName(QStringLiteral("DocNo"));
    DocNoEdit->setMaxLength(30);
    AutoDocNoBox = new QCheckBox(QStringLiteral("自动编号"), this);
    auto* number = new QHBoxLayout;
    number->addWidget(DocNoEdit);
    number->addWidget(AutoDocNoBox);
    head->addRow(QStringLiteral("文档种类"), KindBox);
    head->addRow(QStringLiteral("标题"), TitleEdit);
    head->addRow(QStringLiteral("编号"), number);
    DeptBox = new QComboBox(this);
    DeptBox->setObjectName(QStringLiteral("dept"));
    TimeEdit = new QDateEdit(this);
    TimeEdit->setObjectName(QStringLiteral("FBtime"));
    TimeEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    TimeEdit->setCalendarPopup(true);
    auto* publishing = new QHBoxLayout;
    publishing->addWidget(DeptBox, 1);
    publishing->addWidget(new QLabel(QStringLiteral("发布时间:"), this));
    publishing->addWidget(TimeEdit);
    head->addRow(QStringLiteral("发布部门:"), publishing);
    ShareBox = new QCheckBox(this);
    ShareBox->setObjectName(QStringLiteral("IfShare"));
    PublisherEdit = new QLineEdit(this);
    PublisherEdit->setObjectName(QStringLiteral("emp"));
    PublisherEdit->setReadOnly(true);
    SnEdit = new QLineEdit(this);
    SnEdit->setObjectName(QStringLiteral("Sn"));
    // Nine digits stay below the largest 32-bit int, so a number typed here cannot overflow the
    // toInt in Save.
    SnEdit->setValidator(new QIntValidator(0, 999999999, SnEdit));
    auto* more = new QHBoxLayout;
    more->addWidget(ShareBox);
    more->addWidget(new QLabel(QStringLiteral("发布人:"), this));
    more->addWidget(PublisherEdit, 1);
    more->addWidget(new QLabel(QStringLiteral("序号:"), this));
    more->addWidget(SnEdit);
    head->addRow(QStringLiteral("是否共享:"), more);
    layout->addLayout(head);
    m_valuesLayout = new QFormLayout;
    layout->addLayout(m_valuesLayout);
    // Holds the layout control for kinds that have a layout of their own. Other kinds put their
    // inputs into m_valuesLayout, so at most one of the two places is in use at a time.
    m_layoutPanel = new QWidget(this);
    m_layoutPanel->setObjectName(QStringLiteral("PanelFormat"));
    new QVBoxLayout(m_layoutPanel);
    m_layoutPanel->layout()->setContentsMargins(0, 0, 0, 0);
    m_layoutPanel->hide();
    layout->addWidget(m_layoutPanel);
    // The signal also comes when code changes the index, as with the first item added in
    // loadKinds. It is connected only here because buildValueInputs needs m_valuesLayout and
    // m_layoutPanel.
    connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { buildValueInputs(); });

    auto* tools = new QToolBar(this);
    Editor = new TWebEditor(this);
    Editor->setObjectName(QStringLiteral("WebEditor"));
    Editor->SetEditabled(true);
    FontTool = new TFontTool(this);
    FontTool->SetEditor(Editor);
    layout->addWidget(FontTool);
    // Makes a tool bar action and files it under its name for Action(). The inner lambda copies
    // `this` and `work`, since it runs long after the constructor's locals are gone.
    const auto side = [&](const char* name, const QString& caption, void (TDocEditForm::*work)()) {
        QAction* a = tools->addAction(caption, this, [this, work] { (this->*work)(); });
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
    };
    side("ActSetReadMan", QStringLiteral("设置查看人"), &TDocEditForm::setReaders);
    side("ActPoint", QStringLiteral("归类"), &TDocEditForm::classify);
    side("ActLoadWord", QStringLiteral("载入word文档"), &TDocEditForm::loadWord);
    // Decided once, when the form is made: a word processor installed later shows up in the next
    // form.
    Action(QStringLiteral("ActLoadWord"))->setVisible(WordConverterAvailable());
    layout->addWidget(tools);
    layout->addWidget(Editor, 3);

    // The attachments' status line: the list opened or closed, their count and total size.
    auto* state = new QHBoxLayout;
    ToolButton11 = new QToolButton(this);
    ToolButton11->setObjectName(QStringLiteral("ToolButton11"));
    ToolButton11->setText(QStringLiteral("附件"));
    LabelFujian = new QLabel(this);
    LabelFujian->setObjectName(QStringLiteral("LabelFujian"));
    LabelSize = new QLabel(this);
    LabelSize->setObjectName(QStringLiteral("LabelSize"));
    state->addWidget(ToolButton11);
    state->addWidget(LabelFujian);
    state->addWidget(LabelSize);
    state->addStretch();
    layout->addLayout(state);
    connect(ToolButton11, &QToolButton::clicked, this, [this] { ShowAttachList(!AttachListOpen()); });
    m_attachPanel = new QWidget(this);
    auto* panel = new QVBoxLayout(m_attachPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    Attachments = new QTableWidget(0, 3, m_attachPanel);
    Attachments->setObjectName(QStringLiteral("Grid"));
    Attachments->setHorizontalHeaderLabels({QStringLiteral("附件名称"), QStringLiteral("大小"), QStringLiteral("版本")});
    Attachments->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Attachments->setSelectionBehavior(QAbstractItemView::SelectRows);
    Attachments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panel->addWidget(Attachments);
    layout->addWidget(m_attachPanel, 1);
    // These members are replaceable functions, so setReaders, classify and loadWord work without
    // knowing the dialogs behind them. The lambda reads m_docId and m_mustRead when it is called,
    // so it sees the values of the document loaded by then.
    AskReaders = [this](ReadListChoice& choice) { return ChooseDocReaders(this, DataModule(), connection(), m_docId, m_mustRead, choice); };
    AskNodes = [this](QStringList& nodes) { return ChooseDocNodes(this, connection(), nodes); };
    AskWordFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("载入word文档"), QString(), QStringLiteral("Word 文档 （*.doc）(*.doc)"));
    };
    ConvertWord = &convertWithWordProcessor;

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("添加附件"), this);
    auto* edition = new QPushButton(QStringLiteral("更新版本"), this);
    auto* remove = new QPushButton(QStringLiteral("删除附件"), this);
    FrequentBox = new QCheckBox(QStringLiteral("设为常用文档"), this);
    BtnSave = new QPushButton(QStringLiteral("保存"), this);
    BtnClose = new QPushButton(QStringLiteral("关闭"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{add, edition, remove, FrequentBox}) buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        for (const QString& path : QFileDialog::getOpenFileNames(this, QStringLiteral("添加附件"))) AddAttachmentFile(path);
    });
    connect(edition, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current; the test comes first so that no file is asked
        // for in vain.
        const int row = Attachments->currentRow();
        if (row < 0) return;
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("更新版本"));
        if (!path.isEmpty()) NewEdition(row, path);
    });
    // The row may be -1 here; RemoveAttachment ignores negative rows itself.
    connect(remove, &QPushButton::clicked, this, [this] { RemoveAttachment(Attachments->currentRow()); });
    // A failed save leaves the form open with everything typed, so the operator can correct it and
    // try again.
    connect(BtnSave, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
    // Once a save has gone through, closing reports mrOk as well, so the caller can tell that a
    // document was stored.
    connect(BtnClose, &QPushButton::clicked, this, [this] { setModalResult(m_savedDocId.isEmpty() ? mrCancel : mrOk); close(); });
}

TDocEditForm::~TDocEditForm() = default;

TADOConnection& TDocEditForm::connection() const
{
    // The form's own data module goes first; the shared instance serves a form that has none.
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm->DBConn;
}

void TDocEditForm::SetOpenMode(int mode, const QString& docId)
{
    // Every mode other than 1 counts as a new document, and its id is dropped so that no query
    // runs for a document not meant. Clearing m_loaded makes the next FormShow read everything
    // afresh.
    m_mode = mode == 1 ? 1 : 0;
    m_docId = m_mode == 1 ? docId : QString();
    m_loaded = false;
}

void TDocEditForm::FormShow()
{
    TvqRootForm::FormShow();
    // Showing the form again must not overwrite what was typed, so the data is read only once for
    // each SetOpenMode.
    if (m_loaded) return;
    m_loaded = true;
    m_rule = std::make_unique<TDocumentRule>(connection());
    try {
        // The order matters: loadDocument selects its kind in the box that loadKinds fills, and
        // loadKinds takes the rights from m_rule made above.
        loadNumbering();
        loadKinds();
        loadDocument();
    } catch (const std::exception& e) {
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

// The operator's own choice of numbering (his setting of type 7, "auto,fashion"):
// without one the number is typed.
void TDocEditForm::loadNumbering()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    auto rows = bills::openRows(connection(),
                                QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE IndividuationType = 7 AND HandlerNo = :Me ORDER BY ID"),
                                {{QStringLiteral("Me"), Variant(dm ? dm->LoginInfo.HandlerNo.trimmed() : QString())}});
    const QStringList items = rows->IsEmpty() ? QStringList() : rows->Fields(0).AsString().split(u',');
    // "1,3" means automatic numbers of fashion 3, and "1,-1" automatic with fashion -1. With no
    // row, or a text without a comma, the number is typed and the fashion is -1.
    const bool automatic = items.size() >= 2 && items[0].trimmed() == u"1";
    m_docNoFashion = items.size() >= 2 && items[1].trimmed() != u"-1" ? items[1].trimmed().toInt() : -1;
    AutoDocNoBox->setChecked(automatic);
    // The box only shows the setting; it cannot be switched in this form.
    AutoDocNoBox->setEnabled(false);
    // A number drawn at the save is not typed.
    DocNoEdit->setEnabled(!automatic);
}

void TDocEditForm::loadKinds()
{
    const DocRights rights = m_rule->Rights();
    KindBox->clear();
    auto rows = bills::openRows(connection(), QStringLiteral("SELECT KindNo, KindName FROM TAM001 WHERE StartUseState = 1 ORDER BY KindNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        // Only the kinds he manages can take a document of his.
        if (rights.administrator || rights.managedKinds.contains(no)) KindBox->addItem(rows->Fields(1).AsString(), no);
    }
    // When the default kind is not among those added, findData gives -1 and the box stays on the
    // kind it already has.
    const int at = KindBox->findData(m_defaultKind);
    if (at >= 0) KindBox->setCurrentIndex(at);
}

void TDocEditForm::buildValueInputs()
{
    // Another kind keeps what was typed into the fields it has too.
    const QHash<QString, QString> typed = TypedDocValues(m_values);
    // The guard runs at each of the returns below, after m_values has been filled anew, so typed
    // text is put back last, over the stored values. The typed text is collected first because the
    // inputs are deleted next.
    const auto keep = qScopeGuard([&] { KeepTypedDocValues(m_values, typed); });
    while (m_valuesLayout->rowCount() > 0) m_valuesLayout->removeRow(0);
    // removeRow deletes the widgets of the row, so the pointers kept here would dangle.
    m_values.clear();
    const QString kind = KindBox->currentData().toString();
    m_layoutPanel->hide();
    if (kind.isEmpty()) return;
    // With a layout, the control makes the inputs and reads their values itself; the queries
    // further down serve only kinds without one.
    if (TDocDynamicDefinedControl::HasLayout(connection(), kind)) {
        // The kind's own layout places the information fields, with their stored values.
        if (!m_layout) {
            // Made once and used again for later kinds; only its document, kind and content
            // change.
            m_layout = new TDocDynamicDefinedControl(m_layoutPanel, connection());
            m_layout->HostMode = true;
            m_layoutPanel->layout()->addWidget(m_layout);
        }
        // Document and kind must be set before Reload, which reads by them.
        m_layout->DocID = m_docId;
        m_layout->SetKind(kind);
        m_layout->Reload();
        // The control starts out read-only, so it has to be opened for typing.
        m_layout->SetReadOnly(false);
        // The panel asks for the content's height plus 10, but never for more than 300: a content
        // of 180 gives 190, one of 600 gives 300.
        m_layoutPanel->setMinimumHeight(std::min(m_layout->ContentHeight + 10, 300));
        m_layoutPanel->show();
        m_values = m_layout->InformationInputs();
        return;
    }
    auto fields = bills::openRows(connection(),
                                  QStringLiteral("SELECT F.FieldNo, F.FieldName, F.FieldType FROM TAM014 F INNER JOIN TAM012 K ON K.DocFormatNo = F.DocFormatKindNo "
                                                 "AND K.RelevancyType = 1 WHERE K.DocKindNo = :Kind ORDER BY F.Sn, F.FieldNo"),
                                  {{QStringLiteral("Kind"), Variant(kind)}});
    for (fields->First(); !fields->Eof(); fields->Next()) {
        const QString no = fields->Fields(0).AsString().trimmed();
        QWidget* input = MakeDocValueInput(this, connection(), no, fields->Fields(2).AsString());
        // A field for which no input is made gets no row and no entry in m_values, so Save passes
        // no value for it.
        if (!input) continue;
        m_valuesLayout->addRow(fields->Fields(1).AsString() + u':', input);
        m_values.emplace_back(no, input);
    }
    // A new document has no stored values to fill in.
    if (m_docId.isEmpty()) return;
    auto values = bills::openRows(connection(), QStringLiteral("SELECT FieldNo, FieldValue FROM TAM015 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(m_docId)}});
    // A stored value whose field the chosen kind lacks is passed over, because ValueInput returns
    // null for it.
    for (values->First(); !values->Eof(); values->Next())
        if (QWidget* input = ValueInput(values->Fields(0).AsString().trimmed())) SetDocValueInputText(input, values->Fields(1).AsString());
}

// Compares the number exactly, including case, and returns null when the current kind has no such
// input.
QWidget* TDocEditForm::ValueInput(const QString& fieldNo) const
{
    for (const auto& [no, edit] : m_values)
        if (no == fieldNo) return edit;
    return nullptr;
}

void TDocEditForm::loadDocument()
{
    m_attachments.clear();
    if (m_mode == 0) {
        // A new one is published by the operator's department, today.
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        // An operator in several departments gets the one with the lowest number; one in none gets
        // the blank entry.
        auto mine = bills::openRows(connection(), QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = :Me ORDER BY DeptNo"),
                                    {{QStringLiteral("Me"), Variant(dm ? dm->LoginInfo.HandlerNo.trimmed() : QString())}});
        showPublishing(mine->IsEmpty() ? QString() : mine->Fields(0).AsString().trimmed(), std::nullopt);
        ShareBox->setChecked(false);
        ShareBox->setEnabled(true);
        PublisherEdit->setText(dm ? dm->LoginInfo.HandlerNm : QString());
        SnEdit->clear();
        Editor->clear();
        fillAttachments();
        // Called directly, since the kind box sends no signal when its index has not changed.
        buildValueInputs();
        return;
    }
    auto doc = bills::openRows(connection(),
                               QStringLiteral("SELECT D.Title, D.DocNo, D.KindNo, D.Text, D.IfMustRead, D.PublishDeptNo, D.PublishTime, D.IfShare, D.PublishManNo, "
                                              "E.EmpNm AS PublishManName, D.Sn FROM TAM007 D LEFT OUTER JOIN TAF074 E ON E.EmpNo = D.PublishManNo "
                                              "WHERE D.DocID = :Id"),
                               {{QStringLiteral("Id"), Variant(m_docId)}});
    // FormShow shows this message to the operator, while the reload after a save swallows it.
    if (doc->IsEmpty()) throw Exception(QStringLiteral("文档“%1”已不存在。").arg(m_docId));
    // A change keeps the publishing department and time unless they are changed.
    showPublishing(doc->FieldByName(QStringLiteral("PublishDeptNo")).AsString().trimmed(),
                   doc->FieldByName(QStringLiteral("PublishTime")).IsNull() ? std::nullopt
                                                                             : std::optional(doc->FieldByName(QStringLiteral("PublishTime")).AsDateTime()));
    TitleEdit->setText(doc->FieldByName(QStringLiteral("Title")).AsString());
    {
        // Only its publisher shares it or takes the share back.
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        const QString publisher = doc->FieldByName(QStringLiteral("PublishManNo")).AsString().trimmed();
        ShareBox->setChecked(doc->FieldByName(QStringLiteral("IfShare")).AsInteger() != 0);
        // Save looks at this enabled state to decide whether the share mark is passed on at all.
        ShareBox->setEnabled(dm && publisher == dm->LoginInfo.HandlerNo.trimmed());
        PublisherEdit->setText(doc->FieldByName(QStringLiteral("PublishManName")).AsString());
        const TField& sn = doc->FieldByName(QStringLiteral("Sn"));
        // An empty column is shown as blank and not as 0, and Save leaves the number unset when
        // the edit is blank.
        SnEdit->setText(sn.IsNull() ? QString() : QString::number(sn.AsInteger()));
    }
    DocNoEdit->setText(doc->FieldByName(QStringLiteral("DocNo")).AsString());
    // Kept for the readers' dialog, which is opened with the document's present state.
    m_mustRead = doc->FieldByName(QStringLiteral("IfMustRead")).AsInteger() != 0;
    const QString kind = doc->FieldByName(QStringLiteral("KindNo")).AsString().trimmed();
    // A kind that is out of use or not managed by the operator is missing from the box. It is
    // added under its bare number, so that saving the document does not move it to another kind.
    if (KindBox->findData(kind) < 0) KindBox->addItem(kind, kind);
    KindBox->setCurrentIndex(KindBox->findData(kind));
    // Needed although setCurrentIndex may already have rebuilt the inputs: when the kind was the
    // current one before, no signal was sent.
    buildValueInputs();
    Editor->LoadDocumentText(QString(), m_docId, connection(), doc->FieldByName(QStringLiteral("Text")).AsString());
    m_attachments = m_rule->Attachments(m_docId);
    fillAttachments();
}

void TDocEditForm::fillAttachments()
{
    // Table row r stands for m_attachments[r]; NewEdition and RemoveAttachment rely on this, so
    // the table must not be sorted on its own.
    Attachments->setRowCount(int(m_attachments.size()));
    for (int r = 0; r < int(m_attachments.size()); ++r) {
        const DocAttachment& a = m_attachments[size_t(r)];
        Attachments->setItem(r, 0, new QTableWidgetItem(a.name));
        Attachments->setItem(r, 1, new QTableWidgetItem(FormatAttachSize(a.fileSize)));
        Attachments->setItem(r, 2, new QTableWidgetItem(QString::number(a.editionNo)));
    }
    attachmentsChanged();
}

void TDocEditForm::attachmentsChanged()
{
    qint64 total = 0;
    for (const DocAttachment& a : m_attachments) total += a.fileSize;
    LabelFujian->setText(QString::number(m_attachments.size()));
    LabelSize->setText(FormatAttachSize(total));
    // Each refill sets the list open or closed by its content, whatever the operator had chosen
    // with the button.
    ShowAttachList(!m_attachments.empty());
}

void TDocEditForm::ShowAttachList(bool open)
{
    m_attachPanel->setVisible(open);
    ToolButton11->setToolTip(open ? QStringLiteral("关闭附件列表") : QStringLiteral("打开附件列表"));
}

// isHidden asks for the panel's own state. isVisible would also be false while the whole form is
// not shown yet.
bool TDocEditForm::AttachListOpen() const { return !m_attachPanel->isHidden(); }

QString TDocEditForm::FormatAttachSize(qint64 bytes) { return AttachmentSizeText(bytes); }

QAction* TDocEditForm::Action(const QString& name) const { return m_actions.value(name); }

bool TDocEditForm::WordConverterAvailable() { return !wordProcessor().isEmpty(); }

// A choice not yet saved goes before the stored nodes. An empty list in m_nodes is a choice too,
// namely no nodes, and differs from m_nodes being unset.
QStringList TDocEditForm::PointList() const { return m_nodes ? *m_nodes : StoredDocNodes(connection(), m_docId); }

void TDocEditForm::setReaders()
{
    ReadListChoice choice;
    // Cancelling also drops a choice confirmed earlier, so Save then sets none of the read list's
    // fields.
    if (!AskReaders(choice)) {
        m_readers.reset();
        return;
    }
    // Confirmed without readers ticked, the earlier list stays.
    if (choice.list.isEmpty() && m_readers) choice.list = m_readers->list;
    // Range and must-read mark come from the new choice even when the list was carried over from
    // the earlier one.
    m_readers = choice;
}

void TDocEditForm::classify()
{
    // The dialog works on a copy, so cancelling leaves m_nodes as it was.
    QStringList nodes = PointList();
    if (AskNodes(nodes)) m_nodes = nodes;
}

void TDocEditForm::loadWord()
{
    const QString file = AskWordFile();
    if (file.isEmpty()) return;
    // One folder serves all loads and stays as long as the form holds it, because the body refers
    // to the pictures in it until the save.
    if (!m_temp) m_temp = std::make_unique<QTemporaryDir>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString page = ConvertWord(file, m_temp->path());
        QFile f(page);
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("无法读取转换后的文件“%1”。").arg(page));
        QString html = QString::fromUtf8(f.readAll());
        // The page's pictures lie beside it: the body takes them by their whole path, so the save stores them.
        const QString folder = QFileInfo(page).absolutePath();
        // Group 1 runs up to the opening quote of src, group 2 is the address and group 3 the
        // closing quote. Only double-quoted addresses match, and `[^>]*` keeps the match inside
        // one tag.
        static const QRegularExpression source(QStringLiteral(R"((<img\b[^>]*\bsrc\s*=\s*")([^"]+)("))"), QRegularExpression::CaseInsensitiveOption);
        QString rewritten;
        qsizetype at = 0;
        for (auto it = source.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString src = m.captured(2);
            // A colon marks an address with a scheme, such as http: or data:, and that stays as it
            // is, just like an absolute path.
            const bool relative = !src.contains(u':') && QFileInfo(src).isRelative();
            // Copies the text since the last address, then the new address. In the folder /tmp/x,
            // "a%20b.png" becomes "/tmp/x/a b.png": the percent signs are decoded because a file
            // path is needed, not a URL.
            rewritten += html.mid(at, m.capturedStart(2) - at) + (relative ? QDir(folder).absoluteFilePath(QUrl::fromPercentEncoding(src.toUtf8())) : src);
            at = m.capturedEnd(2);
        }
        // The rest after the last picture; for a page without pictures `at` is still 0 and the
        // whole text is taken.
        rewritten += html.mid(at);
        // The body is replaced only after conversion, reading and rewriting have succeeded, so an
        // error before this leaves the editor's text untouched.
        Editor->SetDocumentHtml(rewritten);
    } catch (const std::exception& e) {
        // Restored before the message, so that the box does not appear under a wait cursor.
        // Override cursors stack, so each way out has to restore exactly once.
        QApplication::restoreOverrideCursor();
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void TDocEditForm::AddAttachmentFile(const QString& path)
{
    // The namespace must be written out: inside the class the plain name finds this method and
    // hides the free function.
    documents::AddAttachmentFile(m_attachments, path);
    fillAttachments();
}

void TDocEditForm::NewEdition(int row, const QString& path)
{
    // A negative row would turn into a huge index in the cast to size_t below.
    if (row < 0) return;
    ReplaceAttachmentFile(m_attachments, size_t(row), path);
    fillAttachments();
}

void TDocEditForm::RemoveAttachment(int row)
{
    if (row < 0) return;
    documents::RemoveAttachment(m_attachments, size_t(row));
    fillAttachments();
}

void TDocEditForm::InsertPicture(const QString& path) { Editor->InsertImage(path); }

void TDocEditForm::showPublishing(const QString& deptNo, const std::optional<DateTime>& time)
{
    // The departments are read once and kept for later calls, with a blank entry first for a
    // document without a department.
    if (DeptBox->count() == 0) {
        DeptBox->addItem(QString(), QString());
        auto depts = bills::openRows(connection(), QStringLiteral("SELECT DeptNo, DeptNm FROM TAF066 ORDER BY NoPath, DeptNo"));
        for (depts->First(); !depts->Eof(); depts->Next()) DeptBox->addItem(depts->Fields(1).AsString(), depts->Fields(0).AsString().trimmed());
    }
    // A department missing from the table is added under its number, so that a save keeps it.
    if (DeptBox->findData(deptNo) < 0) DeptBox->addItem(deptNo, deptNo);
    DeptBox->setCurrentIndex(DeptBox->findData(deptNo));
    // The edit shows the date only; the full time is kept here for Save to compare with.
    m_publishTime = time;
    TimeEdit->setDate(time ? time->date() : BusinessClock::today().date());
}

bool TDocEditForm::Save()
{
    // Save can be called before the form was ever shown, and then FormShow has not made the rule
    // yet.
    if (!m_rule) m_rule = std::make_unique<TDocumentRule>(connection());
    DocumentInput doc;
    doc.docId = m_docId;
    doc.kindNo = KindBox->currentData().toString();
    doc.title = TitleEdit->text();
    doc.docNo = DocNoEdit->text();
    doc.publishDeptNo = DeptBox->currentData().toString();
    // While the date is unchanged the stored time of day survives: 5 March 14:20 stays 14:20.
    // Another date, or a new document, takes its time from the date alone.
    doc.publishTime = m_publishTime && m_publishTime->date() == TimeEdit->date() ? *m_publishTime : DateTime::fromQDate(TimeEdit->date());
    // For anyone but the publisher the box is disabled and the share mark is left out of the
    // input.
    if (ShareBox->isEnabled()) doc.shared = ShareBox->isChecked();
    if (!SnEdit->text().trimmed().isEmpty()) doc.sn = SnEdit->text().trimmed().toInt();
    // Only a new document draws a number; a stored one keeps its own even though the box is
    // ticked.
    doc.autoDocNo = m_mode == 0 && AutoDocNoBox->isChecked();
    doc.docNoFashion = m_docNoFashion;
    doc.html = Editor->BodyHtml();
    doc.addToFrequent = FrequentBox->isChecked();
    doc.attachments = m_attachments;
    for (const auto& [no, input] : m_values) doc.values.emplace_back(no, DocValueInputText(input));
    // Without a confirmed choice of readers the read list is not part of this save.
    if (m_readers) {
        doc.applyReadList = true;
        doc.readRange = m_readers->range;
        doc.readList = m_readers->list.join(u',');
        doc.mustRead = m_readers->mustRead;
    }
    // Passed as it is, unset included, so that "not touched" stays distinct from "no nodes".
    doc.nodes = m_nodes;
    try {
        m_rule->Save(m_mode, doc);
    } catch (const std::exception& e) {
        // On failure the chosen readers, nodes and attachments stay in their members for the next
        // try.
        messageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // For a new document doc.docId goes in empty and is read back here, so the rule has to have
    // filled it in during the save.
    m_savedDocId = doc.docId;
    // The choices are stored now; dropping them keeps a second save from applying them again, and
    // PointList reads the stored nodes from here on.
    m_readers.reset();
    m_nodes.reset();
    // From here on the form edits the stored document.
    SetOpenMode(1, doc.docId);
    // SetOpenMode has cleared the mark. It is set again because the document is loaded right
    // below, and a later FormShow would otherwise read everything once more.
    m_loaded = true;
    // The document is already stored at this point, so a failed reload does not turn the result
    // into a failure.
    try {
        loadDocument();
    } catch (const std::exception&) {
    }
    return true;
}

} // namespace orvia::modules::documents
