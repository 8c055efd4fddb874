#pragma once
// The EXIF list window: every entry of the EXIF entry list of the picture shown when it opened, the
// status entries first, then every field with its English name and value text. It is filled once,
// when it opens; pictures shown later do not change it. Modeless; it deletes itself when closed.
#include <QWidget>

class QTreeWidget;
class kivA3DButton;

class frmEXIFList : public QWidget {
    Q_OBJECT
public:
    explicit frmEXIFList(QWidget* parent);

    QTreeWidget* lsvEXIF = nullptr;
    kivA3DButton* cmdClose_906 = nullptr;

private:
    void Form_Load();
};

namespace modEXIF {

// Empties the list view, then adds one row per entry of the EXIF entry list in list order: the
// entry's name in the first column, its value in the second.
void FillEXIFListView(QTreeWidget* listView);

} // namespace modEXIF
