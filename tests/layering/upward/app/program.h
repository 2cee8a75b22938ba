// What ui/menu.h wrongly includes.
#pragma once
