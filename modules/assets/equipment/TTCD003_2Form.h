#pragma once
// "设备台帐管理": the desk of equipment keeping. On the left the asset types
// (全部类型, 待分类 for codes without a type, then the tree), in the middle one
// row per equipment code with its pieces not disposed, their value and how
// many are issued and free, on the right the pieces of the current code with
// their holders (a disposed piece marked "(已处置)"). Issue, return and
// disposal open their bills with the chosen pieces in place; the form itself
// writes nothing but the pieces' numbers and configuration. Both lists are
// read by the data server within the operator's companies of the ledger.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TDataSource;
class TvqBaseCustomizeTreeForm;
class TGridSelect;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_1KForm;
class TTCD003_2DetailFrm;
class TTCD003_CardExForm;
class TTCD021Form;

class TTCD003_2Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD003_2Form(QWidget* parent = nullptr);
    ~TTCD003_2Form() override;
    static TBillFormDescriptor Describe();

    static inline const QString AllTypes = QStringLiteral("-1");
    static inline const QString Unsorted = QStringLiteral("-99999");

    TvqLookUpComboBox2* FQComNo = nullptr; // 公司: none chosen, every company the operator may see
    QLineEdit* EquipmentNo = nullptr;      // 设备名称: part of the name
    QComboBox* CbBEquipment = nullptr;     // 资产类设备 / 非资产类设备
    QLineEdit* EquipmentSysNo = nullptr;   // 设备系统号: part of the system number
    QComboBox* CbBUsed = nullptr;          // 已领 / 未领
    QTreeWidget* TreeView = nullptr;
    TDBGrid* GridDetail = nullptr;
    QCheckBox* chkSelectAll = nullptr;       // every code the list shows
    QCheckBox* chkDetailSelectAll = nullptr; // every piece the list shows
    TADODataSet datasetPrd; // the pieces

    // Reads both lists again, back on the current code and piece, the ticks kept.
    void RefreshData();
    void RebuildNavigation();
    void SelectType(const QString& typeNo);
    void RefilterCodes();
    void RefilterPieces();
    // "导出": the list last worked in (the codes at first) through the save dialog.
    void ExportCurrentGrid();
    TDBGrid* CurrentGrid() const { return m_currentGrid; }
    // 设备领用 / 设备还入 / 设备处置 of the ticked pieces (the current one when none is ticked):
    // a refusal is a box and opens nothing; false when nothing was opened.
    bool IssuePieces();
    bool ReturnPieces();
    bool DisposePieces();
    // Runs the opened bill form (tests answer it); empty: shown modally.
    std::function<void(TvqQueryInputForm&)> runOperation;
    // 设置设备配置: the numbers and configuration of the ticked pieces (the current one when none is ticked).
    void SetPieceInfo();
    std::function<int(TTCD003_1KForm&)> runPieceInfo;
    // The detail list behind a count of the ticked codes (the current one when none is ticked): "Num",
    // "GetNum", "UnReTurnNum", "GetCount" or "ReturnCount".
    void ShowEquipmentDetail(const QString& kind);
    std::function<void(TTCD003_2DetailFrm&)> runDetail;
    // 设备卡片 of the current piece (a double click on it).
    void OpenCard();
    std::function<void(TTCD003_CardExForm&)> runCard;
    void OpenPhotos();
    std::function<void(TTCD021Form&)> runPhotos;
    TGridSelect* PieceSelect() const { return m_pieceSelect.get(); }
    QStringList ChosenCompanies() const;
    // "类型设置" under the tree: 新增类型 under the selected type, 修改类型 and 删除类型 of it, in the
    // asset type form; the lists are read again after it, on the type it leaves.
    QToolButton* BntSetType = nullptr;
    enum TypeOperation { AppendType, EditType, DeleteType };
    bool ChangeType(TypeOperation operation);
    std::function<void(TvqBaseCustomizeTreeForm&)> runTypeForm; // tests answer it; empty: shown modally
    // Show and hide the type column (with its button) and the piece column (with its filters).
    QToolButton *BtnOpen = nullptr, *BtnClose = nullptr, *RBtnOpen = nullptr, *RBtnClose = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BankrollEquipmentNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void SetPope() override;
    void FormShow() override;
    bool HasResultFooter() const override { return true; }
    bool NeedResultMark() const override { return true; }
    QString GetNoSumFieldNames() const override;
    void DataSetOpened(TDataSet& dataSet) override;
    void Query(const QString& condition = {}) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currentType() const;
    bool codeAccepts(TDataSet& rows) const;
    bool pieceAccepts(TDataSet& pieces) const;
    void labelCodes();
    void labelPieces();
    void readPieces();
    void runQuery();
    struct Piece {
        QString sysNo, holderCom, holderEmp, company, kind;
        bool issued = false, disposed = false;
    };
    // The ticked pieces in tick order (read from all pieces, whatever the screen shows), else the current one.
    std::vector<Piece> selectedPieces();
    bool refuse(const QString& text, bool information = true);
    bool openBill(const QString& kind, const std::function<bool(TvqQueryInputForm&)>& preset);
    void addPanelButtons(QWidget* pane, QHBoxLayout& bar, QToolButton*& open, QToolButton*& close, const char* name, const char* what);
    bool m_prepared = false;
    QTimer *m_codeTimer = nullptr, *m_pieceTimer = nullptr;
    TDataSource* m_pieceSource = nullptr;
    TDBGrid* m_currentGrid = nullptr;
    std::unique_ptr<TGridSelect> m_pieceSelect;
    TTCD021Form* m_photos = nullptr;
    Event<TDataSet&, bool&>::Connection m_codeFilter, m_pieceFilter;
    Event<TDataSet&>::Connection m_codeScroll;
};

} // namespace orvia::modules::assets
