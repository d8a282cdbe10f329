#pragma once
// "商品结构与附件关联设置界面": the files attached to one product class (kind
// 1), brand (2) or category (3), kept in TAF304. In maintenance the files
// added and the attachments removed stay in the list until 确定 writes them
// in one transaction; in view mode the list only shows what is stored.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

class QLabel;

namespace orvia {
class TAction;
class TDBGrid;
class TDataSource;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::products {

class TTAF304Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF304Form(QWidget* parent = nullptr);

    // Set before the dialog is shown: the kind (1 class, 2 brand, 3 category),
    // the item's number and whether attachments may be added and removed.
    int StructureKind = 1;
    QString StructureKey;
    bool EditMode = true;

    // The maintained list (written at 确定) and the read-only view list.
    TADODataSet EditList;
    TADODataSet ViewList;
    TDBGrid* gridAttach = nullptr;
    QLabel* labKind = nullptr;
    // The item lookup of each kind; only the one of StructureKind shows.
    TvqLookUpComboBox2* ItemLookup(int kind) const;
    TAction* ActAddAttach = nullptr;
    TAction* ActADD = nullptr;
    TAction* ActDelete = nullptr;
    TAction* ActOK = nullptr;

    // What the show does: caption, label, lookup and the list of the item.
    void PrepareView();
    // The item chosen in the lookup: its list, and in maintenance the order counter.
    void ItemChanged(const QString& key);
    // Lists the files in order; each draws an attachment number and an order
    // place, also when it is then not added.
    void AddFiles(const QStringList& paths);
    void DeleteAttachment();
    // Writes the list's changes in one transaction; false after showing the
    // error, the list as it was.
    bool SaveAttachments();

    // "1023 字节", "1.50 KB", "2.00 MB", "1.00 GB".
    static QString FormatSize(qint64 bytes);
    // The file's name as stored: at most 50 bytes, cut at a character
    // boundary before the extension, which is kept.
    static QString StoredName(const QString& fileName);
    static constexpr int NameBytes = 50;

    // The file choice (tests answer it); empty: the open dialog.
    std::function<QStringList()> ChooseFiles;

protected:
    void FormShow() override;

private:
    TADODataSet& shownList() { return EditMode ? EditList : ViewList; }
    void openList(TADODataSet& list, const QString& key);
    void updateActions();
    // The file's content, asking to retry after a failed read; empty optional on cancel.
    bool readFile(const QString& path, QByteArray& bytes);
    TvqLookUpComboBox2* m_lookups[3] = {};
    TDataSource* m_source = nullptr;
    QStringList m_loadedIds; // the IDs of the stored rows the maintained list was opened with
    int m_order = 0;
};

} // namespace orvia::modules::products
