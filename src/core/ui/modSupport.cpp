#include "core/ui/modSupport.h"

namespace modSupport {

void ShowContextHelp() {
    // The help window and the controls' help numbers arrive with the help pages.
}

} // namespace modSupport
