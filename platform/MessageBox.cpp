/*
 * Passes message boxes on to the host and returns the host's result.
 */
#include "platform/MessageBox.h"

#include "platform/ruvavevu/ruvavevu_host.h"

namespace plat {

int MessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    return RUV_HostMessageBox(text.c_str(), caption.c_str(), flags);
}

} // namespace plat
