#include "framework/print/TWebEditor.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QImage>
#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <QPainter>
#include <QTextDocument>

namespace orvia {

TWebEditor::TWebEditor(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    m_editMenu = new QMenu(this);
    const auto item = [this](const char* name, const QString& caption, std::function<void()> work) {
        QAction* a = m_editMenu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [work = std::move(work)] { work(); });
    };
    item("COPY", QStringLiteral("复制(&C)"), [this] { ExecCommand(CmdCopy); });
    item("CUT", QStringLiteral("剪切(&T)"), [this] { ExecCommand(CmdCut); });
    item("PASTE", QStringLiteral("粘贴(&P)"), [this] { ExecCommand(CmdPaste); });
    item("INSERTIMAGE", QStringLiteral("插入图片(&I)"), [this] {
        const QString path = AskPicture();
        if (!path.isEmpty()) InsertImage(path);
    });
    item("INSERTFLASH", QStringLiteral("插入Flash(&F)"), [this] {
        const QString path = AskFlash();
        if (!path.isEmpty()) InsertFlash(path);
    });
    item("SELECTALL", QStringLiteral("全选(&A)"), [this] { ExecCommand(CmdSelectAll); });
    item("UNDO", QStringLiteral("撤销(&U)"), [this] { ExecCommand(CmdUndo); });
    item("REDO", QStringLiteral("恢复(&R)"), [this] { ExecCommand(CmdRedo); });
    AskFlash = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("插入Flash"), QString(), QStringLiteral("*.swf (*.swf)")); };
    AskPicture = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("插入图片"), QString(), QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif *.bmp)"));
    };
}

TWebEditor::~TWebEditor() = default;

void TWebEditor::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Editabled() || contextMenuPolicy() != Qt::DefaultContextMenu) return QTextBrowser::contextMenuEvent(event);
    m_editMenu->exec(event->globalPos());
}

void TWebEditor::ExecCommand(int command)
{
    switch (command) {
    case CmdCopy: copy(); return;
    case CmdCut: cut(); return;
    case CmdPaste: paste(); return;
    case CmdUndo: undo(); return;
    case CmdRedo: redo(); return;
    case CmdSelectAll: selectAll(); return;
    case CmdDelete: textCursor().removeSelectedText(); return;
    case CmdPrint:
    case CmdPrintPreview:
    case CmdPageSetup: {
        if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (command == CmdPageSetup) {
            QPageSetupDialog(m_printer.get(), this).exec();
        } else if (command == CmdPrint) {
            QPrintDialog dialog(m_printer.get(), this);
            if (dialog.exec() == QDialog::Accepted) document()->print(m_printer.get());
        } else {
            QPrintPreviewDialog preview(m_printer.get(), this);
            connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { document()->print(printer); });
            preview.exec();
        }
        return;
    }
    default:
        messageBox(this, QStringLiteral("系统不支持此操作,操作失败！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

namespace {

QString mediaKey(const QString& address)
{
    QString key = QUrl::fromPercentEncoding(address.toUtf8()).toLower();
    key.replace(u'/', u'\\');
    return key;
}

} // namespace

void TWebEditor::SetEditabled(bool on)
{
    setReadOnly(!on);
    setTextInteractionFlags(on ? Qt::TextEditorInteraction : Qt::TextBrowserInteraction);
    setUndoRedoEnabled(on);
}

void TWebEditor::SetMedia(QHash<QString, QByteArray> media)
{
    m_media.clear();
    for (auto it = media.cbegin(); it != media.cend(); ++it) m_media.insert(mediaKey(it.key()), it.value());
}

void TWebEditor::LoadMedia(const QString& docId, TADOConnection& connection)
{
    QHash<QString, QByteArray> media;
    if (!docId.trimmed().isEmpty()) {
        auto rows = bills::openRows(connection, QStringLiteral("SELECT MediaMark, MediaText FROM TAM003 WHERE DocID = :Id"),
                                    {{QStringLiteral("Id"), Variant(docId)}});
        for (rows->First(); !rows->Eof(); rows->Next()) media.insert(rows->Fields(0).AsString(), rows->Fields(1).AsBytes());
    }
    SetMedia(std::move(media));
}

namespace {

// The point sizes of the HTML font sizes 1 to 7.
constexpr double HtmlFontPoints[] = {8, 10, 12, 14, 18, 24, 36};

int htmlFontSize(double points)
{
    for (int i = 0; i < 7; ++i)
        if (qFuzzyCompare(HtmlFontPoints[i], points)) return i + 1;
    return 0;
}

// The character formats over the selection (the one at the cursor without one).
QList<QTextCharFormat> selectionFormats(const QTextCursor& cursor)
{
    QList<QTextCharFormat> out;
    if (!cursor.hasSelection()) return {cursor.charFormat()};
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() > start && f.position() < end) out << f.charFormat();
        }
    return out.isEmpty() ? QList<QTextCharFormat>{cursor.charFormat()} : out;
}

} // namespace

void TWebEditor::FormatCommand(const QString& command, const QVariant& value)
{
    const QString c = command.trimmed().toUpper();
    QTextCursor cursor = textCursor();
    // On the selection, or on what is typed next (one step to undo).
    const auto merge = [&](const QTextCharFormat& f) { mergeCurrentCharFormat(f); };
    QTextCharFormat f;
    if (c == u"BOLD") {
        f.setFontWeight(CommandState(c) ? QFont::Normal : QFont::Bold);
        merge(f);
    } else if (c == u"ITALIC") {
        f.setFontItalic(!CommandState(c));
        merge(f);
    } else if (c == u"UNDERLINE") {
        f.setFontUnderline(!CommandState(c));
        merge(f);
    } else if (c == u"FONTNAME") {
        f.setFontFamilies({value.toString()});
        merge(f);
    } else if (c == u"FORECOLOR") {
        f.setForeground(value.value<QColor>());
        merge(f);
    } else if (c == u"INDENT" || c == u"OUTDENT") {
        QTextBlockFormat b = cursor.blockFormat();
        b.setIndent(std::max(0, b.indent() + (c == u"INDENT" ? 1 : -1)));
        cursor.setBlockFormat(b);
    } else if (c == u"JUSTIFYLEFT" || c == u"JUSTIFYCENTER" || c == u"JUSTIFYRIGHT") {
        setAlignment(c == u"JUSTIFYLEFT" ? Qt::AlignLeft : c == u"JUSTIFYCENTER" ? Qt::AlignHCenter : Qt::AlignRight);
    }
}

bool TWebEditor::CommandState(const QString& command) const
{
    const QString c = command.trimmed().toUpper();
    const QTextCharFormat f = textCursor().charFormat();
    if (c == u"BOLD") return f.fontWeight() > QFont::Normal;
    if (c == u"ITALIC") return f.fontItalic();
    if (c == u"UNDERLINE") return f.fontUnderline();
    const Qt::Alignment a = textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (c == u"JUSTIFYLEFT") return a == Qt::AlignLeft || a == Qt::AlignLeading;
    if (c == u"JUSTIFYCENTER") return a == Qt::AlignHCenter;
    if (c == u"JUSTIFYRIGHT") return a == Qt::AlignRight || a == Qt::AlignTrailing;
    return false;
}

QVariant TWebEditor::CommandValue(const QString& command) const
{
    const QString c = command.trimmed().toUpper();
    const QList<QTextCharFormat> formats = selectionFormats(textCursor());
    const auto fontOf = [&](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? document()->defaultFont().family() : families.first();
    };
    const auto sizeOf = [&](const QTextCharFormat& f) {
        return htmlFontSize(f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF());
    };
    if (c == u"FONTNAME") {
        const QString first = fontOf(formats.first());
        for (const QTextCharFormat& f : formats)
            if (fontOf(f) != first) return {};
        return first;
    }
    if (c == u"FONTSIZE") {
        const int first = sizeOf(formats.first());
        for (const QTextCharFormat& f : formats)
            if (sizeOf(f) != first) return {};
        return first ? QVariant(QString::number(first)) : QVariant();
    }
    return {};
}

void TWebEditor::SetFontSize(const QString& size)
{
    const int n = size.trimmed().toInt();
    if (n < 1 || n > 7) return;
    QTextCharFormat f;
    f.setFontPointSize(HtmlFontPoints[n - 1]);
    mergeCurrentCharFormat(f);
}

void TWebEditor::InsertImage(const QString& path)
{
    QTextImageFormat image;
    image.setName(QFileInfo(path).absoluteFilePath());
    textCursor().insertImage(image);
}

namespace {

bool isFlash(const QString& address) { return address.endsWith(QStringLiteral(".swf"), Qt::CaseInsensitive); }

// What stands for a movie: a grey frame saying what it is.
QImage flashPlaceholder(const QSize& size)
{
    QImage image(size.isValid() && !size.isEmpty() ? size : QSize(300, 150), QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter painter(&image);
    painter.setPen(Qt::darkGray);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Flash"));
    return image;
}

// `count` bits of `bits` from bit `at` on, the most significant first.
quint32 readBitField(const QByteArray& bits, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i, ++at) value = (value << 1) | ((quint8(bits[at / 8]) >> (7 - at % 8)) & 1u);
    return value;
}

} // namespace

QRect GetSwfFrameRect(const QByteArray& movie)
{
    const QRect fallback(0, 0, 300, 150);
    if (movie.size() < 9) return fallback;
    QByteArray bits;
    if (movie.startsWith("FWS")) {
        bits = movie.mid(8);
    } else if (movie.startsWith("CWS")) {
        // The length in the header counts the 8 bytes before the compressed part.
        const quint32 length = quint8(movie[4]) | quint8(movie[5]) << 8 | quint8(movie[6]) << 16 | quint32(quint8(movie[7])) << 24;
        if (length <= 8 || length > 64u * 1024 * 1024) return fallback;
        QByteArray framed(4, '\0');
        const quint32 body = length - 8;
        for (int i = 0; i < 4; ++i) framed[i] = char(body >> (24 - 8 * i));
        bits = qUncompress(framed + movie.mid(8));
    } else {
        return fallback;
    }
    if (bits.isEmpty()) return fallback;
    const int n = quint8(bits[0]) >> 3;
    if (bits.size() < (4 * n + 5 + 7) / 8) return fallback;
    int xy[4];
    for (int i = 0; i < 4; ++i) xy[i] = int(readBitField(bits, 5 + i * n, n)) / 20;
    return QRect(QPoint(xy[0], xy[2]), QPoint(xy[1] - 1, xy[3] - 1));
}

void TWebEditor::InsertFlash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("文件“%1”无法读取。").arg(path));
    QRect frame = GetSwfFrameRect(file.readAll());
    if (frame.width() <= 0 || frame.height() <= 0) frame = QRect(0, 0, 300, 150);
    QTextImageFormat movie;
    movie.setName(QFileInfo(path).absoluteFilePath());
    movie.setWidth(frame.width());
    movie.setHeight(frame.height());
    textCursor().insertImage(movie);
}

QVariant TWebEditor::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        const QString address = name.isLocalFile() ? name.toLocalFile() : name.toString();
        if (isFlash(address)) return flashPlaceholder({});
        if (const auto it = m_media.constFind(mediaKey(address)); it != m_media.cend()) return QImage::fromData(it.value());
        if (QFileInfo(address).isAbsolute() && QFileInfo(address).isFile()) {
            QFile file(address);
            if (file.open(QIODevice::ReadOnly)) return QImage::fromData(file.readAll());
        }
    }
    return QTextBrowser::loadResource(type, name);
}

bool TWebEditor::LoadDocument(const QString& docId, TADOConnection* connection)
{
    m_state = rsLoading;
    QString html;
    if (!connection || !ReadDocumentHtml(*connection, docId, html)) {
        clear();
        m_state = rsUninitialized;
        return false;
    }
    SetDocumentHtml(html);
    return true;
}

void TWebEditor::SetDocumentHtml(const QString& html)
{
    setHtml(html);
    m_state = rsComplete;
}

void TWebEditor::DrawToBitmap(QImage& bitmap) const
{
    if (bitmap.isNull()) return;
    bitmap.fill(Qt::white);
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(bitmap.width());
    QPainter painter(&bitmap);
    doc->drawContents(&painter, QRectF(0, 0, bitmap.width(), bitmap.height()));
}

bool ReadDocumentHtml(TADOConnection& connection, const QString& docId, QString& html)
{
    if (docId.trimmed().isEmpty()) return false;
    try {
        auto row = bills::openRows(connection, QStringLiteral("SELECT Text FROM TAM007 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(docId)}});
        if (row->IsEmpty()) return false;
        html = row->Fields(0).AsString();
        return true;
    } catch (const std::exception&) {
        // A document that cannot be read prints as an empty cell.
        return false;
    }
}

QString GetEditorDocumentText(const TWebEditor& editor) { return editor.toPlainText(); }

} // namespace orvia
