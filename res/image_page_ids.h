// Resource and control identifiers of the image page (the input pane's "Image Input").
#pragma once

#define IDD_IMAGE_PAGE 240
#define IDC_IMAGE_CAPTURE 1240
#define IDC_IMAGE_PREVIEW 1241
#define IDC_IMAGE_SIZE 1242
#define IDC_IMAGE_NAME 1243
#define IDC_IMAGE_TOLERANCE 1244
#define IDC_IMAGE_ACTION 1245
#define IDC_IMAGE_TIMEOUT 1246
#define IDC_IMAGE_INSERT 1247
