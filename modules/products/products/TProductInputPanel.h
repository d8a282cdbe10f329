#pragma once
// The input panel of the product form, beyond its data-aware boxes: the rows
// in five folding sections (基本信息, 价格信息, 外观属性, 其它信息, 图片信息),
// the two option groups of the inspection and serial-number marks, the list
// of the serial-number groups (shown while groups exist and the product is
// managed by serial number), and the strip of the product's pictures with
// their menu 新增 / 修改 / 删除 and the enlarged view.

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDialog;
class QFormLayout;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;

namespace orvia {
class TAction;
class TSysNoImgPanel;
} // namespace orvia

namespace orvia::modules::products {

class TTAF068Form;
class TTBE001_EditForm;

class TProductInputPanel : public QObject {
    Q_OBJECT
public:
    explicit TProductInputPanel(TTAF068Form& form);

    // The header buttons of the sections, in order; a click folds or unfolds.
    std::vector<QToolButton*> Headers;
    void SetSectionOpen(int section, bool open);
    bool SectionOpen(int section) const { return m_open[std::size_t(section)]; }

    QRadioButton *rbCheck = nullptr, *rbNoCheck = nullptr;       // 需入库检验 / 不需入库检验
    QRadioButton *rbListNo = nullptr, *rbNoListNo = nullptr;     // 需序列号管理 / 不需序列号管理
    QComboBox* cmbListNoGroup = nullptr;
    QLabel* labListNoGroup = nullptr;

    // The groups read again from the configuration, the list shown or hidden.
    void LoadSerialGroups();
    // The options and the group list follow the record.
    void FollowRecord();
    // A new product: not managed by serial number, inspected as the option stands.
    void InitNew();
    // What the state allows: the options and picture entries only while entering.
    void ApplyState(uint8_t state);

    QScrollArea* ScrollBox = nullptr;
    QMenu* PictureMenu = nullptr;
    TAction *actPictureAdd = nullptr, *actPictureEdit = nullptr, *actPictureDelete = nullptr;
    // The thumbnails of the picture rows, in order.
    void ShowPictures();
    std::vector<TSysNoImgPanel*> Thumbnails() const;
    void AddPicture();
    void EditPicture();
    void DeletePicture();
    // The picture of the thumbnail in a window of its size (at most 640 by 480).
    void ShowEnlarged(TSysNoImgPanel* panel);
    TTBE001_EditForm* PictureDialog();

private:
    void addSection(QFormLayout* rows, const char* caption, const QStringList& fields);
    void runPictureDialog(const QString& caption);
    void updateGroupList();
    void setMark(const char* field, bool value);
    TTAF068Form& m_form;
    std::vector<std::vector<QWidget*>> m_sectionWidgets;
    std::vector<bool> m_open;
    QWidget* m_strip = nullptr;
    TTBE001_EditForm* m_pictureDialog = nullptr;
    bool m_hasGroups = false;
};

} // namespace orvia::modules::products
