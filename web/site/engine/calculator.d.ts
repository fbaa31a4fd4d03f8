// For the type check only: in the built site app/ and engine/ stand side by
// side; in the sources the wrapper lives in web/engine/.
export * from '../../engine/calculator.js';
