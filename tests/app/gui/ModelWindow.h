#pragma once

#include "StartedWindow.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "app/TFMMakeContour.h"
#include "app/TMainMenu.h"
#include "app/TToolBars.h"
#include "view/CModelView.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <optional>
#include <string>

// The started window seen from a flat model in z = 0 that the view looks down on: model points
// are found on the screen by the view's own unprojection, and the window is driven as a user
// drives it.
struct ModelWindow : Started {
    // The window pixel that shows the model point (x, y).
    QPoint at(double x, double y) {
        CModelView& view = *form.getBody()->getModelView();
        const QSize size = form.getPaintBox()->size();
        QPoint best;
        double bestX = 1e30;
        double bestY = 1e30;
        for (int px = 0; px < size.width(); ++px) {
            double wx = 0.0;
            double wy = 0.0;
            view.screenToWorld(px, size.height() / 2, &wx, &wy);
            if (std::abs(wx - x) < bestX) {
                bestX = std::abs(wx - x);
                best.setX(px);
            }
        }
        for (int py = 0; py < size.height(); ++py) {
            double wx = 0.0;
            double wy = 0.0;
            view.screenToWorld(size.width() / 2, py, &wx, &wy);
            if (std::abs(wy - y) < bestY) {
                bestY = std::abs(wy - y);
                best.setY(py);
            }
        }
        return best;
    }
    QColor colourAt(double x, double y) {
        return form.getPaintBox()->grabFramebuffer().pixelColor(at(x, y));
    }
    // What a pick at the model point prints.
    QString pick(double x, double y) {
        form.getMessagePane()->clear();
        QTest::mouseClick(form.getPaintBox(), Qt::LeftButton, {}, at(x, y));
        messageWindow->finishPosts();
        return form.getMessagePane()->toPlainText();
    }
    // False when the box does not list the name.
    bool chooseSubject(const QString& name) {
        QComboBox* subjects = form.toolBars().cbContourSubject;
        const int index = subjects->findText(name);
        if (index < 0)
            return false;
        subjects->setCurrentIndex(index);
        emit subjects->activated(index);
        return true;
    }
    void importFromDialog(const std::wstring& path) {
        dialogs::setOpenFileHook(
            [path](QWidget*, const QStringList&) { return std::optional<std::wstring>(path); });
        form.menu().i1->trigger();
    }
    // A contour over every component, made in the make-contour window.
    void contourOverEveryComponent() {
        form.menu().MIMakeContour->trigger();
        auto* window = static_cast<TFMMakeContour*>(form.makeContourWindow());
        window->LBSource->selectAll();
        QTest::mouseClick(window->BTCopy, Qt::LeftButton);
        QTest::mouseClick(window->BTOk, Qt::LeftButton);
    }
};
