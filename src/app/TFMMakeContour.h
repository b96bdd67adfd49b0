#pragma once

#include <QDialog>
#include <string>
#include <vector>

class CBody;
class CComponentEntity;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Makes one contour over components of the current model chosen by name: the source list
// holds every component's name, the target list the chosen ones. Modeless, so a file can be
// opened while it is shown: the components are collected again when the contour is made, and
// the targets are matched to them by name.
class TFMMakeContour : public QDialog {
    Q_OBJECT
public:
    TFMMakeContour(QWidget* parent, CBody* body);

    // The contour over the target list's components; the list is then emptied.
    void applyTargets();
    bool isInTarget(const QString& name) const;
    // The last collected component of that exact name; null when none.
    CComponentEntity* findComponent(const std::wstring& name) const;
    // For each target from the top, the component of its name; names without one add nothing.
    void collectTargetComponents(std::vector<CComponentEntity*>& list) const;

    CBody* body;
    std::vector<CComponentEntity*> components;

    QWidget* Panel1 = nullptr;
    QPushButton* BTOk = nullptr;
    QPushButton* BTApplay = nullptr;
    QPushButton* BTCansel = nullptr;
    QWidget* Panel2 = nullptr;
    QListWidget* LBSource = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* BTCopy = nullptr;
    QPushButton* BTGetback = nullptr;
    QListWidget* LBTarget = nullptr;
    QPushButton* BTClear = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QWidget* buildLists();
    void collect();
    void FormShow();
    void BTCopyClick();
    void BTGetbackClick();
};
