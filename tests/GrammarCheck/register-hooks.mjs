// Loaded with --import before the check, so that the hook resolves the parser package's imports.
import { register } from 'node:module';

register('./resolve-extensionless.mjs', import.meta.url);
