#pragma once
// One dataset shown in one of four ways the user switches between: a grid,
// a list of one line per record, pages of record blocks, or pages of class
// blocks (one block per value of a class field, listing its records). What
// blocks and lines show comes from the form's configuration row in the
// per-operator settings (type 20); the block and list layouts are kept per
// operator (types 22 and 21). All views follow one selected key.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace orvia {

class TADOConnection;
class TDataSet;
class TDataSource;
class TDBGrid;
class TGridColumnAutoFit;
class TVQAreaPanel;
class TVQDBListBox;
class TVQLayoutDesignForm;
class VQBlockControl;

enum TVQShowModeType { VQsmtGrid = 0, VQsmtArea = 1, VQsmtClassArea = 2, VQsmtList = 3 };

class TVQDBShowModeControl : public QWidget {
    Q_OBJECT
public:
    using Notify = std::function<void(QWidget* sender)>;

    explicit TVQDBShowModeControl(QWidget* parent = nullptr);
    ~TVQDBShowModeControl() override;

    // The main connection the settings rows are read and written on.
    TADOConnection* Connection = nullptr;
    QString HandlerNo;
    QString VQFormsMark;
    QString VQControlIdentifier;
    Notify OnVQClickEvent, OnVQDBClickEvent, OnVQMaxClickEvent;

    TDataSet* VQDataset() const { return m_dataSet; }
    void SetVQDataset(TDataSet* dataSet);
    TVQShowModeType VQShowModeType() const { return m_mode; }
    void SetVQShowModeType(TVQShowModeType mode);
    void SetVQPopupMenu(QMenu* menu);
    void AdoptGrid(TDBGrid* grid);

    // From the configuration.
    QString KeyField, TitleFormat, ContentFormat, HintFormat, ClassFieldSpec;
    QString ClassField, ClassNameField;
    QString SelectedKey, SelectedClass;
    bool ShowClassBar = false;
    bool ShowLayoutButton = true;
    bool ShowPagingBar = true;
    bool ShowBlockTitles = true;
    bool ListShowNumbers = true;

    // Layouts.
    int BlockRows = 3, BlockCols = 3, ListCols = 1, BlockRowHeight = 8;
    bool BlockAdaptHeight = false;
    double BlockSpacing = 0.5;
    int LineHeight() const;

    // Paging state.
    int PageSize = 0, PageCount = 0, CurrentPage = 0, RecordTotal = 0;
    int ClassPageCount = 0, CurrentClassPage = 0, ClassTotal = 0;

    void Configure();
    void LoadConfiguration();
    void LoadLayout(int type);
    void SaveLayout(int type);
    void ShowLayoutDialog();
    void ApplyMode();
    void SetSelectedKey(const QString& key);
    void SyncViews();
    void SetClassField(const QString& name);
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    QString FormatRecord(TDataSet* dataSet, int recNo, const QString& templ);
    QString GetFieldAt(TDataSet* dataSet, const QString& fieldName, int recNo);

    // The views, created on first use (null before).
    TDBGrid* grid() const { return m_grid; }
    TVQDBListBox* listBox() const { return m_list; }
    TVQAreaPanel* recordPanel() const { return m_recordPanel; }
    TVQAreaPanel* classPanel() const { return m_classPanel; }
    QWidget* pagingBar() const { return m_pageBar; }
    QWidget* classBar() const { return m_classBar; }
    TVQLayoutDesignForm* layoutDialog() const { return m_dialog; }
    TDataSet* classDataSet() const { return m_classes.get(); }
    // The control a maximized class block shows its class's records in.
    TVQDBShowModeControl* childControl() const { return m_child; }
    TDataSet* classRecords() const { return m_classRecords.get(); }
    QToolButton* childModeButton(TVQShowModeType mode) const;
    int MaxIndex() const { return m_maxIndex; }
    void MaximizeBlock(VQBlockControl* block);
    void RestoreBlock(VQBlockControl* block);
    // Copies the records of one class of `source` into `target` (an in-memory dataset).
    void CopyClassRecords(TDataSet& source, const QString& classValue, TDataSet& target);

    void BlockClick(VQBlockControl* block);
    void BlockDblClick(VQBlockControl* block);

private:
    struct Settings;
    std::unique_ptr<TDataSet> readSettings(int type);
    void EnsureGrid();
    void EnsureList();
    void RefreshList();
    void ListClick(bool dbl);
    void GridDblClick();
    void EnsurePagingBar();
    void UpdatePagingBar();
    void EnsureRecordPanel();
    void EnsureClassPanel();
    void RefreshAreaView();
    void RefreshClassView();
    void BuildLayoutDataSet(bool classes);
    void ComputePages(TVQAreaPanel* panel);
    void RenderPage(TVQAreaPanel* panel);
    void UpdatePageLabel(TVQAreaPanel* panel);
    void GoToKeyPage(const QString& key, TVQAreaPanel* panel);
    void FillRecordBlock(VQBlockControl* block, int position);
    void FillClassBlock(VQBlockControl* block, int position);
    void FillClassEntries(VQBlockControl* block, TDataSet& dataSet, const QString& classValue);
    bool locateClass(TDataSet& dataSet, const QString& classValue);
    void BuildClassList();
    void BuildClassChoices();
    void FillClassChooser();
    void ClassChooserChange();
    void turnPage(int target);
    void chooseBlock(VQBlockControl* block, bool dbl);
    void ToggleMaximize(VQBlockControl* block);
    void ReMaximize();
    void EmbedChild(VQBlockControl* block);
    void HideChild();
    void RestoreTimerTick();
    void childMode(TVQShowModeType mode);
    TVQAreaPanel* currentPanel() const;
    void moveDataSetTo(const QString& key);

    TDataSet* m_dataSet = nullptr;
    TVQShowModeType m_mode = VQsmtGrid;
    QMenu* m_popup = nullptr;
    TDBGrid* m_grid = nullptr;
    TGridColumnAutoFit* m_fitter = nullptr;
    TDataSource* m_gridSource = nullptr;
    TVQDBListBox* m_list = nullptr;
    TVQAreaPanel* m_recordPanel = nullptr;
    TVQAreaPanel* m_classPanel = nullptr;
    TVQLayoutDesignForm* m_dialog = nullptr;
    QWidget* m_cover = nullptr;
    QWidget* m_classBar = nullptr;
    QComboBox* m_classChooser = nullptr;
    QWidget* m_pageBar = nullptr;
    QWidget* m_pageLayout = nullptr;
    QWidget* m_pageMessage = nullptr;
    QWidget* m_pageOperate = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolButton *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr;
    std::unique_ptr<TDataSet> m_layout, m_classes, m_choices, m_sorted;
    bool m_gridNeedsLink = true, m_areaNeedsLink = true, m_classAreaNeedsLink = true, m_listNeedsLink = true;
    int m_maxIndex = 0;
    QString m_maxKey;
    QPointer<TVQDBShowModeControl> m_child;
    std::unique_ptr<TDataSet> m_classRecords;
    QPointer<QToolButton> m_childGrid, m_childList, m_childArea;
    QTimer* m_restoreTimer = nullptr;
};

} // namespace orvia
