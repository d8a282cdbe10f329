#pragma once
// The document editor a document form shows a document's body in, as the
// print templates need it: a read-only HTML view that loads a document's
// body (TAM007.Text by DocID) in one step, reports how far loading got and
// renders its document into a picture. Loading waits for nothing: there is
// no event loop inside it. The document forms switch it to editing. A body's
// stored pictures (TAM003, by their marks) are written to a temporary
// folder of this run, private to the user and removed at exit, and shown
// from there whichever slashes the body's addresses have.

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>

#include <functional>
#include <memory>

class QImage;
class QRect;
class QAction;
#include <QMenu>
class QPrinter;

namespace orvia {

class TADOConnection;
class TDataSource;

class TWebEditor : public QTextBrowser {
    Q_OBJECT
public:
    enum TReadyState { rsUninitialized = 0, rsLoading = 1, rsLoaded = 2, rsInteractive = 3, rsComplete = 4 };

    explicit TWebEditor(QWidget* parent = nullptr);
    ~TWebEditor() override;

    // The editing commands of its menu, by the numbers the document commands have.
    enum EditCommand { CmdPrint = 6, CmdPrintPreview = 7, CmdPageSetup = 8, CmdCut = 11, CmdCopy = 12, CmdPaste = 13,
                       CmdUndo = 15, CmdRedo = 16, CmdSelectAll = 17, CmdDelete = 33 };
    // Runs the command; another number is refused with "系统不支持此操作,操作失败！".
    void ExecCommand(int command);
    // The menu it offers while editing: copy, cut, paste, insert a picture,
    // select all, undo, redo.
    QMenu* EditMenu() const { return m_editMenu; }
    // Each of its nineteen menu items by name (COPY, CUT, PASTE, UNDO, DELETE,
    // SELECTALL, REDO, INSERTIMAGE, INSERTFLASH, NNLine, PRINT, PRINTPREVIEW,
    // PAGESETUP and the Extra items: NNLineExtra, COPYExtra, SELECTALLExtra,
    // PRINTExtra, PRINTPREVIEWExtra, PAGESETUPExtra); null for another name.
    QAction* MenuItem(const QString& name) const;
    // A menu of the form that shows while the editor only reads: it gains a
    // separator, "复制" and "全选", seen only when it opens on this editor
    // (a menu shared with other controls keeps its own entries for them).
    // Null ends it; the menu's earlier owner gets nothing back to undo.
    void SetExtraPopupMenu(QMenu* menu);
    QMenu* ExtraPopupMenu() const { return m_extraMenu.data(); }
    // The control a shared menu opens on: the property "popupComponent"
    // (a QObject*) the control showing it sets.
    static constexpr const char* PopupComponentProperty = "popupComponent";
    // Which items can be used now: undo, cut, paste and delete only while
    // editing; copy, cut and delete only with a selection. The first time, a
    // new (empty) document starts at font size 2.
    void RefreshMenuStates();
    // The picture its menu inserts (a file dialog; a caller may answer it). Empty: cancelled.
    std::function<QString()> AskPicture;
    // Told whenever what it shows at the cursor changes (the selection, the
    // cursor, the format there), before the menu's states follow.
    std::function<void(TWebEditor&)> OnDisplayChanged;
    // Gives the document the keyboard (its window activated).
    void ActivateEditor();

    // The field of the form's data set the document belongs to (its DocID).
    TDataSource* DataSource = nullptr;
    QString DataField;

    // Loads the document's body; false (and an empty document) when the
    // document cannot be read.
    bool LoadDocument(const QString& docId, TADOConnection* connection);
    // Shows the HTML it is handed.
    void SetDocumentHtml(const QString& html);
    TReadyState ReadyState() const { return m_state; }
    // Editing the body, or only reading it (the start).
    void SetEditabled(bool on);
    bool Editabled() const { return !isReadOnly(); }
    // Shows the body with the document's stored pictures: each picture is
    // written to the folder under its mark ("DocTemp\<DocID>\<digest>.<ext>")
    // unless an intact copy is there (a file named by the MD5 of its own
    // contents); the files of earlier loads are deleted first. An empty
    // folder is DocTempFolder(). A mark that would lead out of the folder is
    // not written.
    void LoadDocumentText(const QString& folder, const QString& docId, TADOConnection& connection, const QString& html);
    // The folder of this run the stored pictures are written to: made on
    // first use, readable by the user alone, removed at exit.
    static QString DocTempFolder();
    // The folder the last load wrote to (empty before one).
    QString MediaFolder() const { return m_folder; }
    // The picture file at the cursor, referred to by its path.
    void InsertImage(const QString& path);
    // The Flash movie at the cursor, referred to by its path, shown at its
    // frame's size as a placeholder (this editor plays no movie).
    void InsertFlash(const QString& path);
    // The Flash movie its menu inserts (a file dialog; a caller may answer it). Empty: cancelled.
    std::function<QString()> AskFlash;
    // The formatting commands of the editing tool bar on the selection (or
    // the word at the cursor): "Bold", "Italic", "Underline" toggle; "Indent",
    // "Outdent"; "JustifyLeft", "JustifyCenter", "JustifyRight"; "FontName"
    // and "ForeColor" (a QColor) with their value. Names in any letter case;
    // an unknown one does nothing.
    void FormatCommand(const QString& command, const QVariant& value = {});
    // Whether the toggle or alignment holds at the cursor.
    bool CommandState(const QString& command) const;
    // "FontName" or "FontSize" (1-7) of the whole selection; null when it is mixed
    // or, for the size, not one of the seven.
    QVariant CommandValue(const QString& command) const;
    // The HTML font size 1-7 ("2") on the selection.
    void SetFontSize(const QString& size);
    void UndoEdit() { undo(); }
    void RedoEdit() { redo(); }

    // The body as a document keeps it.
    QString BodyHtml() const { return toHtml(); }
    // The document drawn into the picture, scaled to its width.
    void DrawToBitmap(QImage& bitmap) const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showExtraMenu(const QPoint& at);

    TReadyState m_state = rsUninitialized;
    QString m_folder; // where the body's stored pictures were written
    QMenu* m_editMenu = nullptr;
    QPointer<QMenu> m_extraMenu;
    QHash<QString, QAction*> m_items;
    bool m_firstUpdate = true;
    std::unique_ptr<QPrinter> m_printer; // its page set up once, for the print and its preview
};

// The body of a stored document (TAM007.Text); false when there is none or
// it cannot be read.
bool ReadDocumentHtml(TADOConnection& connection, const QString& docId, QString& html);
// The frame of a Flash movie in pixels, from its header ("FWS", or "CWS"
// compressed): 0, 0, 300, 150 for anything else or a header cut short.
QRect GetSwfFrameRect(const QByteArray& movie);

// The plain text of the editor's document.
QString GetEditorDocumentText(const TWebEditor& editor);

} // namespace orvia
