// Mail composer addresses (mailto:) for the system opener: the subject and body percent-encoded byte
// by byte, line feeds as CR LF, so no text can add a header or end the address.
#pragma once

#include <string>
#include <string_view>

namespace device {

// An address that may stand as the recipient: one "@", printable, and none of "?", "&", "#", "%",
// spaces or controls (each would change what the composer reads).
bool IsPlainMailAddress(std::string_view address);
// "mailto:<address>?subject=...&body=..."; an address that is not plain leaves the recipient empty.
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace device
