# Package, catalog and log formats, and the package builder.
