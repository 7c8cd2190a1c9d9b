// Resource ids of Setup, shared by its .rc file and its code.
#pragma once
