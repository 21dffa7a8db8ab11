// Where the command interpreter has no "pause": its prompt, then one key.
#pragma once

void pauza();
