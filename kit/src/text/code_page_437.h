// Code page 437, the DOS compilers' character set: the character each byte
// stands for, the control codes' pictures among them, for text that is not
// UTF-8 (a Windows editor's CP1250 or an old program's CP437 bytes).
#pragma once

namespace bgi {

char32_t code_page_437(unsigned char byte);

} // namespace bgi
