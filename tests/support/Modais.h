#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs `acao`; every modal window that comes up meanwhile (on top of the one active at the
// start) is handed to `emCadaModal` once it is active, then closed if it is still open.
// Returns how many came up. Widget tests only: include it where Qt Test is linked.
inline int comModais(const std::function<void()> &acao,
                     const std::function<void(QDialog &)> &emCadaModal = {})
{
    int vistos = 0;
    bool tratando = false;
    // The window the action starts from may itself be modal: it is not one that came up.
    const QWidget *jaAberta = QApplication::activeModalWidget();
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (tratando || !modal || modal == jaAberta || !modal->isVisible())
            return;
        tratando = true;
        ++vistos;
        QPointer<QDialog> guarda(modal);
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        if (emCadaModal)
            emCadaModal(*modal);
        if (guarda && guarda->isVisible())
            guarda->done(QDialog::Rejected);
        tratando = false;
    });
    vigia.start();
    acao();
    vigia.stop();
    return vistos;
}
