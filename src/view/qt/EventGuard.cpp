/*
 * Runs body, turning a MessageException or std::exception escaping it into an error box captioned
 * with displayName; other exceptions still propagate.
 */
#include "view/qt/EventGuard.h"

#include "foundation/ErrorMessage.h"
#include "foundation/Information.h"
#include "foundation/MessageException.h"

#include <QString>
#include <exception>

void guardEvent(const std::function<void()>& body) {
    try {
        body();
    } catch (const MessageException& e) {
        showErrorMessage(e.message, displayName);
    } catch (const std::exception& e) {
        showErrorMessage(QString::fromUtf8(e.what()).toStdWString(), displayName);
    }
}
