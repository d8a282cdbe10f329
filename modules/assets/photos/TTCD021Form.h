#pragma once
// "查看相片": the photos of one unit, a page of panels at a time, each with its
// picture and name. Photos are added, changed and deleted at once through the
// data server; only the list is read whole, the pictures of the shown page
// alone. Standalone it is opened modally by the asset and equipment forms;
// embedded (a card's photo panel) it hides its information and tool bars and
// shows its buttons on the bottom bar.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/pictures/TSysNoImgPanel.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace orvia::modules::assets {

class TPhotoPrinting;
class TTCD021_EditForm;

class TTCD021Form : public TvqRootForm {
    Q_OBJECT
public:
    explicit TTCD021Form(QWidget* parent = nullptr);
    ~TTCD021Form() override;

    void SetAssetMode(bool asset);
    void SetSysNo(const QString& sysNo);
    void SetItemName(const QString& name);
    void SetGrid(int rows, int columns);
    void SetEmbedded(bool embedded);
    bool GetChanged() const { return m_changed; }

    void LoadPhotos();
    // Lays the current page out again (reset: from the first page).
    void LayoutPage(bool reset);
    void GoToPage(int page);
    int CurrentPage() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    int PhotosPerPage() const { return m_perPage; }
    int CellWidth() const { return m_cellWidth; }
    // The panels of the shown page, in list order.
    std::vector<TSysNoImgPanel*> Panels() const;
    TSysNoImgPanel* SelectedPanel() const { return m_selected; }
    void SelectPhoto(int id);
    // The hint of a photo's picture: who added it, when, and its remark.
    QString GetPhotoHint() const;

    void ActNewPhotoExecute();
    void ActEditPhotoExecute();
    void ActDeletePhotoExecute();
    void ActRefreshExecute();
    // A double click on a panel's picture: the picture enlarged within 640 × 480.
    void OpenEnlarged(TSysNoImgPanel* panel);

    // Runs the edit dialog and the enlarged view (tests answer them); empty: shown modally.
    std::function<int(TTCD021_EditForm&)> runEditDialog;
    std::function<void(QWidget&)> runEnlarged;
    TTCD021_EditForm* EditDialog();

    TADODataSet DataSetPhotos;
    QWidget* PanInfo = nullptr;
    QLineEdit* edtItemName = nullptr;
    QLineEdit* edtSysNo = nullptr;
    QToolBar* ToolBar = nullptr;
    QWidget* PhotoArea = nullptr;
    QLabel* LblNoPhoto = nullptr;
    QWidget* PanBottom = nullptr;
    QWidget* PanLeftButtons = nullptr;
    QWidget* PanPages = nullptr;
    QLabel* LblPage = nullptr;
    QPushButton *btnFirst = nullptr, *btnPrior = nullptr, *btnNext = nullptr, *btnLast = nullptr;
    QAction *ActNewPhoto = nullptr, *ActEditPhoto = nullptr, *ActDeletePhoto = nullptr, *ActRefresh = nullptr, *ActExit = nullptr;
    // The bottom bar's printing of an embedding card (what it prints is set up by the card).
    QAction *ActPrintDesign = nullptr, *ActPrintPreview = nullptr, *ActPrint = nullptr;
    TPhotoPrinting& Printing() const { return *m_printing; }
    QMenu* PhotoMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clearPanels();
    void loadPanelPictures();
    void selectPanel(TSysNoImgPanel* panel);
    void updateActions();
    int runEdit(TTCD021_EditForm& dialog);

    QString m_sysNo;
    bool m_assetMode = true;
    bool m_embedded = false;
    bool m_changed = false;
    int m_rows = 3, m_columns = 4;
    int m_page = 0, m_pageCount = 1, m_perPage = 12;
    int m_cellWidth = 160, m_cellHeight = 0;
    QPointer<TSysNoImgPanel> m_selected;
    TTCD021_EditForm* m_editDialog = nullptr;
    std::unique_ptr<TPhotoPrinting> m_printing;
};

} // namespace orvia::modules::assets
